#include "shell/application_identity.h"

#include <QApplication>
#include <QIcon>

#include "resources/product.h"

// The icons are built into the program, so it finds them from whatever folder it runs.
// (Outside any namespace: the macro declares the resource's initialiser where it stands.)
static void LoadProgramIcons() { Q_INIT_RESOURCE(program_icon); }

void SetApplicationIdentity(QApplication& application) {
    LoadProgramIcons();
    application.setOrganizationName(ProductName);
    // The display name follows the application name. Set on its own, Qt would append it
    // to every window title on Linux ("Quorvel (Beta 1) — Quorvel").
    application.setApplicationName(ProductName);
    application.setDesktopFileName(QStringLiteral("quorvel"));
    QIcon icon;
    for (const char* file : {":/icon/quorvel-16.png", ":/icon/quorvel-32.png", ":/icon/quorvel-40.xpm",
                             ":/icon/quorvel-48.png"})
        icon.addFile(QString::fromLatin1(file));
    application.setWindowIcon(icon);
}
