#include "app/MainSheets.h"

void MainSheets::Load(const QString& exeDir, QSize clientSize)
{
    const auto make = [&](const char* file) { return MakeSkinSheet(LoadImageFile(exeDir, QLatin1String(file)), clientSize); };
    N = make("Skins/main_normal.jpg");
    O = make("Skins/main_over.jpg");
    D = make("Skins/main_down.jpg");
    X = make("Skins/main_disable.jpg");
    // The second row's looks are the same pictures: the copies share the first set's pixels.
    N2 = N;
    O2 = O;
    D2 = D;
    X2 = X;
    A = make("Skins/Arrow.jpg");
    C0 = make("Skins/main_color0.jpg");
    C1 = make("Skins/main_color1.jpg");
}
