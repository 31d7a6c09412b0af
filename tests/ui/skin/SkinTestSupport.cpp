/*
 * Registers one QApplication environment for the whole skin test binary, then builds the sheets
 * and renders that the skin tests compare against.
 */
#include "SkinTestSupport.h"

#include "QtApplicationEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

// The variable exists only so that the registration runs during static initialisation; GoogleTest
// owns and deletes the environment object.
const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment("skin_ui_tests"));

}  // namespace

SkinSheet SolidSheet(const QColor& colour, QSize clientSize)
{
    // The image is the client size plus 100 pixels each way, so the default 40 by 40 client gives
    // a 140 by 140 picture for MakeSkinSheet.
    QImage image(clientSize + QSize(100, 100), QImage::Format_RGB32);
    image.fill(colour);
    return MakeSkinSheet(image, clientSize);
}

SkinSheet CoordinateSheet(QSize clientSize)
{
    QImage image(clientSize + QSize(100, 100), QImage::Format_RGB32);
    // Masking with 0xFF keeps each channel in 0 to 255, so on a sheet wider than 256 pixels, x =
    // 300 reads as red 44.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 200));
    return MakeSkinSheet(image, clientSize);
}

QImage RenderWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(kMarker);
    // Empty render flags leave out the window background, so every pixel the widget does not paint
    // keeps kMarker.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
