#pragma once

#include <QWidget>

#include <complex>

// A term's amplitude as an arrow in a circle: its length the magnitude
// (the rim is `reach`), its angle the phase, counterclockwise from the
// right as the colour wheel has it. Dragging sets both; the arrow keys turn
// it by 15 degrees (left and right) and lengthen it (up and down).
class PhasorDial : public QWidget {
    Q_OBJECT
public:
    explicit PhasorDial(QWidget* parent = nullptr);

    std::complex<double> value() const { return value_; }
    void setValue(std::complex<double> value); // no signal
    void setReach(double reach);
    QSize sizeHint() const override;

    // The amplitude at a point of the widget.
    std::complex<double> valueAt(QPointF point) const;
    QPointF pointOf(std::complex<double> value) const;

signals:
    void edited(std::complex<double> value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::complex<double> value_ = 1.0;
    double reach_ = 1.0;
    void edit(std::complex<double> value);
    double radius() const;
};
