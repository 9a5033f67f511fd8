#pragma once
// Helpers for driving modal dialogs and the whole application in ui tests.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "practice_log/logged_run.h"

namespace kibiki::ui::test {

// A 1-minute 腕試し run to its end, as the practice log keeps it: 200 keys, nChars characters.
inline LoggedRun FinishedOneMinuteTest(std::time_t tStart, int nChars, int nMisses = 0) {
    LoggedRun run;
    run.strSource = "test";
    run.strLesson = "腕試し1分";
    run.tStart = tStart;
    run.nChars = nChars;
    run.nElapsedMs = 60000;
    run.nKeystrokes = 200;
    run.nMisses = nMisses;
    run.end = RunEnd::Finished;
    return run;
}

// Runs fn on the next modal dialog once it is open (the dialog's own event loop runs it).
inline void OnNextModal(std::function<void(QWidget*)> fn) {
    auto pTimer = std::make_shared<QTimer>();
    pTimer->setInterval(1);
    QObject::connect(pTimer.get(), &QTimer::timeout, [pTimer, fn] {
        if (QWidget* p = QApplication::activeModalWidget()) {
            pTimer->stop();
            QTimer::singleShot(0, [pTimer, fn, p] { fn(p); });
        }
    });
    pTimer->start();
}

// What a message box showed before it was answered.
struct ShownMessage {
    bool answered = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;  // what Enter would press
    QString CaptionAndText() const { return caption + "|" + text; }
};

// Answers the next modal message box with button; the result is filled in once it has been.
inline std::shared_ptr<ShownMessage> AnswerNextMessageBox(QMessageBox::StandardButton button) {
    auto pShown = std::make_shared<ShownMessage>();
    OnNextModal([pShown, button](QWidget* p) {
        auto* box = qobject_cast<QMessageBox*>(p);
        if (!box || !box->button(button)) {
            ADD_FAILURE() << "expected a message box with the button";
            p->close();
            return;
        }
        *pShown = {true, box->windowTitle(), box->text(), box->icon(), box->standardButton(box->defaultButton())};
        box->button(button)->click();
    });
    return pShown;
}

}  // namespace kibiki::ui::test
