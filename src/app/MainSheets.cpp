/*
 * Decodes the main window's skin images into SkinSheets in two groups. The first group starts as
 * separate QtConcurrent tasks and is collected by Take(FirstLooks). The second group is decoded
 * one image after another by the caller.
 */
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
    // QtConcurrent::run copies its arguments, so the captured reference to exeDir is only used
    // while each task is being started.
    const auto start = [&](const char* file) { return QtConcurrent::run(&Decode, exeDir, file, clientSize); };
    return {start("Skins/main_normal.jpg"), start("Skins/main_over.jpg"), start("Skins/main_disable.jpg"),
            start("Skins/Arrow.jpg")};
}

MainSheets::LaterLooks MainSheets::DecodeLaterLooks(const QString& exeDir, QSize clientSize)
{
    return {Decode(exeDir, "Skins/main_down.jpg", clientSize), Decode(exeDir, "Skins/main_color0.jpg", clientSize),
            Decode(exeDir, "Skins/main_color1.jpg", clientSize)};
}

void MainSheets::Take(FirstLooks looks)
{
    // Each result() call blocks until that decode has finished, so Take waits for the slowest of
    // the four.
    normal = looks.normal.result();
    hover = looks.hover.result();
    disabled = looks.disabled.result();
    arrows = looks.arrows.result();
}

void MainSheets::Take(LaterLooks looks)
{
    // The later sheets are moved in, not copied, because the group is passed by value.
    pressed = std::move(looks.pressed);
    markOff = std::move(looks.markOff);
    markOn = std::move(looks.markOn);
}
