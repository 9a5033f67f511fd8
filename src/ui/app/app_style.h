#pragma once
class QStyle;

namespace kibiki::ui {

// The Fusion style (one style everywhere: the forms are laid out in dialog units and bevelled
// caps, which a platform theme with other metrics would crowd), with its standard icons read
// when first drawn rather than when asked for: the menu bar asks for its overflow button's
// icon as it is built, and reading any image loads every image-format plugin, which the
// window need not wait for (the bar never overflows on the fixed-size window).
QStyle* CreateAppStyle();

}  // namespace kibiki::ui
