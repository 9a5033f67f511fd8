/*
 * Answers text-only command lines with a core application; otherwise warms up fontconfig on a
 * thread while QApplication connects, waits for it, then runs the trainer.
 */
#include <QApplication>

#include "ui/app/application.h"
#include "ui/app/command_line.h"
#include "ui/app/font_warm_up.h"
#include "ui/app/kibiki_app.h"
#include "ui/app/qt_profile.h"

int main(int argc, char** argv) {
    using namespace kibiki::ui;
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication core(argc, argv);
        return AnswerCommandLine(core).value_or(0);
    }
    FontWarmUp fonts;
    QApplication app(argc, argv);
    if (const std::optional<int> nExit = AnswerCommandLine(app)) return *nExit;
    fonts.Wait();
    SetUpApplication(app);
    QtProfile profile;
    CKibikiApp kibiki(profile);
    kibiki.InitInstance();
    return app.exec();
}
