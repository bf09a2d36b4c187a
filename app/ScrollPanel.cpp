#include "app/ScrollPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace {

/// The rule's handlers of one window, watching its content area: a wheel
/// turned over a control that does not scroll itself reaches the content area
/// and is handed to the bar there. It holds the content and the bar, never the
/// window, which may be half destroyed when the last events arrive.
class PanelScroller : public QObject {
public:
    PanelScroller(Window& window, int H)
        : QObject(&window), content_(window.Content()), bar_(window.Scroll("ScrollBar1")), H_(H)
    {
        QWidget* panel = window.Find<QWidget>("Rectangle1");
        connect(bar_, &QScrollBar::valueChanged, this, [panel](int value) { MovePanel(panel, value); });
        content_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != content_ || bar_.isNull()) return false;
        if (event->type() == QEvent::Resize) FitScrollBar(bar_, H_, content_->height());
        if (event->type() == QEvent::Wheel) {
            QCoreApplication::sendEvent(bar_, event);
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> content_;
    QPointer<QScrollBar> bar_;
    int H_;
};

}  // namespace

Control ScrollPanelRow(int W, int H) { return Rectangle("Rectangle1", 0, 0, W, H).Border(0).Fill(0xFFFFFF); }

Control ScrollBarRow(int W, int H, int openingHeight)
{
    const ScrollBarPlace place = ScrollBarAt(W, H, openingHeight);
    return ScrollBar("ScrollBar1", place.left, place.top, place.width, place.height)
        .Range(0, place.maximum, 0)
        .Steps(kScrollLineStep, place.pageStep)
        .NotLive();
}

void MovePanel(QWidget* panel, int value)
{
    panel->move(panel->x(), PanelTop(value));
    panel->repaint();
}

void FitScrollBar(QScrollBar* bar, int H, int h)
{
    const ScrollBarPlace place = ScrollBarAt(0, H, h);
    bar->resize(bar->width(), place.height);
    bar->setMaximum(place.maximum);
    bar->setPageStep(place.pageStep);
}

void BindScrollPanel(Window& window, int H) { new PanelScroller(window, H); }
