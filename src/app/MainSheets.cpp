#include "app/MainSheets.h"

void MainSheets::Load(const QString& exeDir, QSize clientSize)
{
    const auto make = [&](const char* file) { return MakeSkinSheet(LoadImageFile(exeDir, QLatin1String(file)), clientSize); };
    N = make("Skins/main_normal.jpg");
    O = make("Skins/main_over.jpg");
    D = make("Skins/main_down.jpg");
    X = make("Skins/main_disable.jpg");
    N2 = make("Skins/main_normal.jpg");
    O2 = make("Skins/main_over.jpg");
    D2 = make("Skins/main_down.jpg");
    X2 = make("Skins/main_disable.jpg");
    A = make("Skins/Arrow.jpg");
    C0 = make("Skins/main_color0.jpg");
    C1 = make("Skins/main_color1.jpg");
}
