#include "app/ScrollPanel.h"

#include <QScrollBar>
#include <QWidget>

Control ScrollPanelRow(int W, int H) { return Rectangle("Rectangle1", 0, 0, W, H).Border(0).Fill(0xFFFFFF); }

Control ScrollBarRow(int W, int H, int openingHeight)
{
    const ScrollBarPlace place = ScrollBarAt(W, H, openingHeight);
    return ScrollBar("ScrollBar1", place.left, place.top, place.width, place.height)
        .Range(0, place.maximum, 0)
        .Steps(1, kScrollPageStep)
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
}
