#include "app/MainSheets.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

SkinSheet Decode(const QString& exeDir, const char* file, QSize clientSize)
{
    return MakeSkinSheet(LoadImageFile(exeDir, QLatin1String(file)), clientSize);
}

}  // namespace

MainSheets::FirstLooks MainSheets::StartFirstLooks(const QString& exeDir, QSize clientSize)
{
    const auto start = [&](const char* file) { return QtConcurrent::run(&Decode, exeDir, file, clientSize); };
    return {start("Skins/main_normal.jpg"), start("Skins/main_over.jpg"), start("Skins/main_disable.jpg"),
            start("Skins/Arrow.jpg")};
}

MainSheets::LaterLooks MainSheets::DecodeLaterLooks(const QString& exeDir, QSize clientSize)
{
    return {Decode(exeDir, "Skins/main_down.jpg", clientSize), Decode(exeDir, "Skins/main_color0.jpg", clientSize),
            Decode(exeDir, "Skins/main_color1.jpg", clientSize)};
}

// The second row's looks are the same pictures: the copies share the first set's pixels.
void MainSheets::Take(FirstLooks looks)
{
    N = N2 = looks.N.result();
    O = O2 = looks.O.result();
    X = X2 = looks.X.result();
    A = looks.A.result();
}

void MainSheets::Take(LaterLooks looks)
{
    D = D2 = std::move(looks.D);
    C0 = std::move(looks.C0);
    C1 = std::move(looks.C1);
}
