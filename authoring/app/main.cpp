// The quillora program entry: one instance per user, then the main window.
#include "MainFrm.h"
#include "MakerInfo.h"
#include "Prompter.h"
#include "SingleInstance.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillora");
    OpenInstanceMapping();
    if (RestorePreviousInstance([]() -> QWidget * { return MainForm; })) {
        CloseInstanceMapping();
        return 0;  // the running instance came forward; this start ends here
    }
    SetApplicationTitle(QStringLiteral("Quillora"));

    int result = 1;
    {
        TMainForm form;
        if (!form.CreateError().isEmpty()) {
            prompter().MessageBox(form.CreateError(), ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        } else {
            form.show();
            result = QApplication::exec();
        }
    }
    CloseInstanceMapping();
    return result;
}
