// Every file the program reads or writes is addressed through these paths: the program's own files beside
// the executable (ExeDir), and the per-user files under the XDG data folder.
#pragma once

#include <QString>

struct AppPaths {
    QString ExeFile;         // the running executable
    QString ExeName;         // its file name
    QString ExeDir;          // its folder, ending with "/"; also the folder of the language files
    QString HelpDir;         // ExeDir + "Help/"
    QString MainIni;         // ExeDir + "Skins/Main.ini"
    QString SkinDir;         // ExeDir + "Skins/": images of all dialogs
    QString CompositeIni;    // ExeDir + "Skins/Composite.ini"
    QString ProfileIni;      // ExeDir + "Skins/Profile.ini"
    QString UpdateIni;       // ExeDir + "Skins/UpdateDlg.ini"
    QString SkinColourBase;  // ExeDir + "Skins/UserDengColor_": the skin's colour preset files
    QString PackageDir;      // ExeDir + "Package", no trailing "/"
    QString DaemonFile;      // ExeDir + "Vessik"

    QString UserDir;             // XDG data folder + "/Kelvane TX90 Keyboard"
    QString UserIni;             // UserDir + "/wskb.ini"
    QString UserColourBase;      // UserDir + "/UserDengColor_"
    QString WorkingProfileFile;  // UserDir + "/$Profile0"
};

// The paths beside the executable; the per-user ones stay empty.
AppPaths ComputeAppPaths(const QString& exeFile);

// Fills the per-user paths (after ComputeAppPaths). When the per-user folder does not exist yet it is
// created and given the three user colour files, copies of the skin's preset file 3; an existing folder is
// left as it is, even when those files are missing from it. Nothing is reported when the folder cannot be
// made or the template is absent.
void ComputeUserPaths(AppPaths& paths);

// The skin's colour preset file 3, which new user colour files are copies of.
QString ColourTemplateFile(const AppPaths& paths);

// Colour preset file n of a base: base + n + ".userd".
QString ColourFilePath(const QString& base, int n);
