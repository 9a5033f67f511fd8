/*
 * Shows a modal QMessageBox for CP932 text and caption. It maps MsgIcon and MsgButtons onto Qt's
 * standard icons and buttons, then maps the pressed button back to a MsgResult, with a declining
 * answer when the box is closed without one.
 */
#include "ui/app/qt_messenger.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/app/qt_text.h"

namespace kibiki::ui {

MsgResult QtMessenger::ShowMessage(const std::string& text, const std::string& caption,
                                   MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(m_pParent);
    box.setObjectName(QStringLiteral("messageBox"));
    // An empty caption falls back to the application's name.
    box.setWindowTitle(caption.empty() ? QStringLiteral("Kibiki") : FromCp932(caption));
    // CR LF line breaks of the texts become plain line breaks.
    box.setText(FromCp932(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    // The icon is a picture to a reader: its name says what it means.
    static constexpr const char* kIconNames[] = {"", "情報", "警告", "エラー", "質問"};
    // The table is indexed by the icon enum's integer value, so its order must follow the enum's.
    // If Qt's internal icon label is not found by that object name, the icon stays unnamed.
    if (auto* pIcon = box.findChild<QWidget*>(QStringLiteral("qt_msgboxex_icon_label")))
        pIcon->setAccessibleName(QString::fromUtf8(kIconNames[static_cast<int>(icon)]));
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // Enter presses OK. For YesNo, Enter presses Yes.
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MsgButtons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            // Focus landing on はい must not make it the default Enter presses.
            if (auto* pYes = qobject_cast<QPushButton*>(box.button(QMessageBox::Yes))) pYes->setAutoDefault(false);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Ok: return MsgResult::Ok;
        default:  // closed with the window's close box or Escape
            // Escape or the close box gives the refusing choice: No for both yes/no sets, Cancel
            // for OkCancel, and Ok when Ok is the only button.
            return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo ? MsgResult::No
                   : buttons == MsgButtons::OkCancel ? MsgResult::Cancel : MsgResult::Ok;
    }
}

}  // namespace kibiki::ui
