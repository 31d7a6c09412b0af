#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

// The toolkit needs one application object; it lives for the whole test run.
class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "skin_ui_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

SkinSheet SolidSheet(const QColor& colour, QSize clientSize)
{
    QImage image(clientSize + QSize(100, 100), QImage::Format_RGB32);
    image.fill(colour);
    return MakeSkinSheet(image, clientSize);
}

SkinSheet CoordinateSheet(QSize clientSize)
{
    QImage image(clientSize + QSize(100, 100), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 200));
    return MakeSkinSheet(image, clientSize);
}

QImage RenderWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(kMarker);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
