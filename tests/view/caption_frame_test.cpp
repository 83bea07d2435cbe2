// SPDX-License-Identifier: GPL-3.0-or-later
// A caption frame beside a plain group box, as the window's backing store
// holds them, at whatever pixel ratio QT_SCALE_FACTOR gives the run: alike to
// the pixel whatever has changed and however little was repainted.
#include "caption_frame.h"
#include "desktop_look.h"
#include "window_utilities.h"

#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// A frame with a caption, two labels one under the other and an opaque view
// in it, as the window has them.
struct Framed {
    Framed(QGroupBox* box, QWidget& window, int left) : frame(box) {
        frame->setParent(&window);
        QFont bold = frame->font();
        bold.setBold(true);
        frame->setFont(bold);
        // At a ratio that is not whole, odd places and sizes fall between
        // device pixels.
        frame->setGeometry(left, 9, 201, 161);
        QFont plain = frame->font();
        plain.setBold(false);
        for (QLabel*& label : labels) {
            label = new QLabel(QStringLiteral("12"), frame);
            label->setFont(plain);
        }
        labels[0]->setGeometry(20, 37, 60, 17);
        labels[1]->setGeometry(20, 54, 90, 17);
        // Opaque, as the boards are: the frame's repaint goes around it.
        auto* view = new QWidget(frame);
        view->setAutoFillBackground(true);
        view->setBackgroundRole(QPalette::Base);
        view->setGeometry(11, 81, 177, 71);
    }

    QGroupBox* frame;
    std::array<QLabel*, 2> labels{};
};

class CaptionFrameTest : public testing::Test {
protected:
    CaptionFrameTest() {
        window.resize(440, 176);
        window.show();
        QApplication::processEvents();
    }

    // The device pixels each frame covers in the window's backing store.
    std::array<QImage, 2> Shown() {
        QApplication::processEvents();
        QPaintDevice* device = window.backingStore()->paintDevice();
        std::array<QImage, 2> shown;
        if (device == nullptr || device->devType() != QInternal::Image) {
            ADD_FAILURE() << "the window's backing store is not an image";
            return shown;
        }
        const auto* store = static_cast<QImage*>(device);
        const qreal ratio = window.devicePixelRatioF();
        for (std::size_t i = 0; i < 2; ++i) {
            const QRect place = frames[i].frame->geometry();
            shown[i] = store->copy(QRect(place.topLeft() * ratio, place.size() * ratio));
        }
        return shown;
    }

    QWidget window;
    std::array<Framed, 2> frames{
        Framed(new QGroupBox(QStringLiteral("Dump"), nullptr), window, 7),
        Framed(new CaptionFrame(QStringLiteral("Dump"), nullptr), window, 231)};
};

TEST_F(CaptionFrameTest, LooksAsThePlainGroupBoxWhateverChanged) {
    const std::pair<const char*, std::function<void(Framed&)>> changes[] = {
        {"shown", [](Framed&) {}},
        {"caption strip",
         [](Framed& f) { SetFrameCaption(*f.frame, QStringLiteral("Dump : 380")); }},
        {"a label", [](Framed& f) { f.labels[0]->setText(QStringLiteral("1234")); }},
        {"both labels",
         [](Framed& f) {
             f.labels[0]->setText(QStringLiteral("5"));
             f.labels[1]->setText(QStringLiteral("678"));
         }},
        {"around the view", [](Framed& f) { f.frame->update(); }},
        {"caption strip again",
         [](Framed& f) { SetFrameCaption(*f.frame, QStringLiteral("Dump : 4")); }},
        {"resized", [](Framed& f) { f.frame->resize(196, 152); }},
        {"no caption", [](Framed& f) { SetFrameCaption(*f.frame, QString()); }},
        {"caption back", [](Framed& f) { f.frame->setTitle(QStringLiteral("Korvel")); }},
        {"dark palette", [](Framed& f) { f.frame->setPalette(DesktopLook::DarkPalette()); }},
        {"disabled", [](Framed& f) { f.frame->setEnabled(false); }},
        {"larger font",
         [](Framed& f) {
             QFont larger = f.frame->font();
             larger.setPointSizeF(larger.pointSizeF() * 1.5);
             f.frame->setFont(larger);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        for (Framed& framed : frames) {
            change(framed);
        }
        const std::array<QImage, 2> shown = Shown();
        EXPECT_EQ(shown[0], shown[1]);
    }
}

// The application's style, counting the frames it draws alone.
class FrameCountingStyle final : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_GroupBox && option->subControls == SC_GroupBoxFrame) {
            ++frames;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    mutable int frames = 0;
};

// A move's first repaint of the caption, or of the figures, finds its strip
// of the frame drawn while the window stood idle after showing.
TEST(CaptionFrameStrips, AreDrawnBeforeTheFirstChangeAsksForThem) {
    QWidget window;
    window.resize(440, 176);
    Framed framed(new CaptionFrame(QStringLiteral("Dump"), nullptr), window, 7);
    FrameCountingStyle style;
    framed.frame->setStyle(&style);
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();
    style.frames = 0;
    SetFrameCaption(*framed.frame, QStringLiteral("Dump : 380"));
    QApplication::processEvents();
    framed.labels[0]->setText(QStringLiteral("5"));
    framed.labels[1]->setText(QStringLiteral("678"));
    QApplication::processEvents();
    EXPECT_EQ(style.frames, 0);
}

} // namespace
} // namespace korvel
