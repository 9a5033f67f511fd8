/*
 * Builds, for each key cap of the keyboard figure, its shading level, badge, tooltip and colours.
 * KeyFigureCaps takes the caps and their legends from HeatMap over the missed-key history, then
 * looks each cap up in the speed log by its index. The speed view draws the level from the key's
 * confidence, and the miss view from the key's miss rate. When the log has no entry, the miss view
 * falls back to the history's own level and count. SpeedLevel and MissRateLevel map a figure onto
 * the kHeatLevels levels, and FigureLevelLabels gives the legend text per level for the chosen
 * view.
 */
#include "progress/key_figures_map.h"

#include <cmath>
#include <cstdio>

#include "text/string_ids.h"
#include "text/string_table.h"

namespace kibiki {

namespace {

// Shows one decimal only strictly between 0% and 10%: 0.034 gives "3.4%", 0.25 gives "25%", and 0
// gives "0%".
std::string Percent(double dRate) {
    char buf[32];
    const double p = dRate * 100;
    std::snprintf(buf, sizeof buf, p > 0 && p < 10 ? "%.1f%%" : "%.0f%%", p);
    return buf;
}

// When several entries share the cap, the one with the most presses (nDue) wins, and the first
// found is kept on a tie. A null log or no match gives nullptr.
const KeySpeed* FindCap(const SpeedFigures* pLog, int nCap) {
    if (!pLog) return nullptr;
    const KeySpeed* found = nullptr;
    for (const KeySpeed& k : pLog->keys)
        if (k.nCap == nCap && (!found || k.nDue > found->nDue)) found = &k;
    return found;
}

// Labels are kHeatLevels consecutive string ids from nFirst, and a missing id gives an empty
// label.
std::array<std::string, kHeatLevels> LevelLabels(int nFirst) {
    std::array<std::string, kHeatLevels> labels;
    for (int i = 0; i < kHeatLevels; ++i) labels[static_cast<std::size_t>(i)] = StringOrEmpty(nFirst + i);
    return labels;
}

}  // namespace

// Confidence at or outside the open range (0, 1) gives level 0, and higher confidence gives a
// lower level: 0.9 gives 1, 0.6 gives 3, 0.5 gives 4.
int SpeedLevel(double dConfidence) {
    if (dConfidence <= 0 || dConfidence >= 1) return 0;
    if (dConfidence >= 0.85) return 1;
    if (dConfidence >= 0.7) return 2;
    if (dConfidence >= 0.55) return 3;
    return 4;
}

// Each bound belongs to the level above: 0.03 gives 2, and exactly 0.10 gives 4.
int MissRateLevel(double dRate) {
    if (dRate <= 0) return 0;
    if (dRate < 0.02) return 1;
    if (dRate < 0.05) return 2;
    if (dRate < 0.10) return 3;
    return 4;
}

std::array<std::string, kHeatLevels> FigureLevelLabels(FigureView view, bool bRates) {
    if (view == FigureView::Speed)
        return LevelLabels(IDS_SPEED_LEVEL_FIRST);
    if (bRates) return LevelLabels(IDS_MISS_RATE_LEVEL_FIRST);
    // The count view labels only the first, second and last levels and leaves the middle ones
    // blank.
    return {StringOrEmpty(IDS_MISS_RATE_LEVEL_FIRST), StringOrEmpty(IDS_MISS_COUNT_FEW), "", "",
            StringOrEmpty(IDS_MISS_COUNT_MOST)};
}

std::vector<FigureCap> KeyFigureCaps(const SpeedFigures* pLog, const MissedKeyCounts& history,
                                     PracticeMode mode, bool bJisLayout, FigureView view) {
    // Caps are indexed like the heat map, and index k is also the cap number that FindCap matches
    // in the log.
    const std::vector<HeatCap> heat = HeatMap(history, mode, bJisLayout);
    std::vector<FigureCap> caps(heat.size());
    for (std::size_t k = 0; k < caps.size(); ++k) {
        FigureCap& cap = caps[k];
        cap.strLegend = heat[k].strLegend;
        const KeySpeed* key = FindCap(pLog, static_cast<int>(k));
        std::string tip = FillIn(IDS_FIGURE_TIP_KEY, {cap.strLegend});
        if (key) {
            // The median is added only when the key has timed presses.
            if (key->nTimed) tip += FillIn(IDS_FIGURE_TIP_MEDIAN, {std::to_string(key->nMedianMs)});
            tip += FillIn(IDS_FIGURE_TIP_MISSES,
                          {std::to_string(key->nDue), std::to_string(key->nMissed), Percent(key->MissRate())});
        }
        if (view == FigureView::Speed) {
            // A logged key with zero confidence falls to the too-few branch, so nLevel keeps the
            // FigureCap default there.
            if (key && key->dConfidence > 0) {
                cap.nLevel = SpeedLevel(key->dConfidence);
                cap.strBadge = std::to_string(key->nMedianMs);
                tip += FillIn(IDS_FIGURE_TIP_TARGET, {std::to_string(std::lround(key->dConfidence * 100))});
            } else if (!key) {
                tip += StringOrEmpty(IDS_FIGURE_TIP_NO_LOG);
            } else {
                tip += StringOrEmpty(IDS_FIGURE_TIP_TOO_FEW);
            }
        } else if (key) {
            cap.nLevel = MissRateLevel(key->MissRate());
            if (key->nMissed) cap.strBadge = Percent(key->MissRate());
        } else {
            cap.nLevel = heat[k].nLevel;
            if (heat[k].nCount) cap.strBadge = std::to_string(heat[k].nCount);
            tip += FillIn(IDS_FIGURE_TIP_HISTORY, {std::to_string(heat[k].nCount)});
        }
        cap.strTip = tip;
        // Both colours follow the final nLevel, so every branch must have settled it before this
        // point.
        cap.crBack = HeatBackColour(cap.nLevel);
        cap.crText = HeatTextColour(cap.nLevel);
    }
    return caps;
}

}  // namespace kibiki
