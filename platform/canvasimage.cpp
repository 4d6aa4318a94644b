#include "platform/canvasimage.h"

#include <vector>

QRegion toQRegion(const Region& region)
{
    // The rectangles come in rows of equal height, as QRegion keeps them.
    std::vector<QRect> rects;
    rects.reserve(region.size());
    for (const Rect& r : region)
        rects.push_back(toQRect(r));
    QRegion out;
    out.setRects(rects.data(), int(rects.size()));
    return out;
}

QImage canvasView(Canvas& canvas)
{
    QImage view(reinterpret_cast<const uchar*>(canvas.bits()), canvas.deviceWidth(),
                canvas.deviceHeight(), qsizetype(canvas.deviceWidth()) * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(canvas.scale());
    return view;
}

QImage canvasImage(Canvas& canvas)
{
    QImage copy = canvasView(canvas).copy();
    copy.setDevicePixelRatio(canvas.scale());
    return copy;
}
