#include "explorer/window/PhasorDial.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

PhasorDial::PhasorDial(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(tr("The amplitude: drag the arrow (length the magnitude, angle the phase), or turn it with the arrow keys"));
    setAccessibleName(tr("Amplitude"));
}

QSize PhasorDial::sizeHint() const
{
    const int side = fontMetrics().height() * 2 + 4;
    return { side, side };
}

void PhasorDial::setValue(std::complex<double> value)
{
    value_ = value;
    setAccessibleDescription(tr("magnitude %1, phase %2 degrees")
                                 .arg(std::abs(value), 0, 'g', 3)
                                 .arg(std::arg(value) * 180 / std::numbers::pi, 0, 'f', 0));
    update();
}

void PhasorDial::setReach(double reach)
{
    reach_ = reach > 0 ? reach : 1.0;
    update();
}

double PhasorDial::radius() const
{
    return std::min(width(), height()) / 2.0 - 2;
}

QPointF PhasorDial::pointOf(std::complex<double> value) const
{
    const QPointF centre = QRectF(rect()).center();
    const double scale = radius() / reach_;
    return centre + QPointF(value.real() * scale, -value.imag() * scale);
}

std::complex<double> PhasorDial::valueAt(QPointF point) const
{
    const QPointF d = point - QRectF(rect()).center();
    std::complex<double> v(d.x(), -d.y());
    v *= reach_ / radius();
    // Within the rim: the arrow never grows past it.
    return std::abs(v) > reach_ ? std::polar(reach_, std::arg(v)) : v;
}

void PhasorDial::edit(std::complex<double> value)
{
    setValue(value);
    emit edited(value);
}

void PhasorDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(QPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid), hasFocus() ? 2 : 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(centre, radius(), radius());
    const QPointF tip = pointOf(value_);
    painter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    painter.drawEllipse(tip, 2.5, 2.5);
}

void PhasorDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        edit(valueAt(event->position()));
}

void PhasorDial::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        edit(valueAt(event->position()));
}

void PhasorDial::keyPressEvent(QKeyEvent* event)
{
    const double turn = 15 * std::numbers::pi / 180, magnitude = std::abs(value_), phase = std::arg(value_);
    switch (event->key()) {
    case Qt::Key_Left:
        edit(std::polar(magnitude, phase + turn));
        return;
    case Qt::Key_Right:
        edit(std::polar(magnitude, phase - turn));
        return;
    case Qt::Key_Up:
        edit(std::polar(std::min(reach_, magnitude + 0.05 * reach_), phase));
        return;
    case Qt::Key_Down:
        edit(std::polar(std::max(0.0, magnitude - 0.05 * reach_), phase));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
