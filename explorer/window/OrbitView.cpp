#include "explorer/window/OrbitView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kSpinSpeed = 20;  // degrees a second
constexpr double kKeyTurn = 5;     // degrees an arrow key turns
constexpr double kKeyZoom = 1.15;
constexpr double kMinZoom = 0.2, kMaxZoom = 20;

} // namespace

OrbitView::OrbitView(QWidget* parent)
    : PictureView(parent)
    , renderer_(std::make_unique<explorer::OrbitRenderer>())
{
    setAccessibleName(tr("3D view"));
    // Emitted on a worker, taken on this thread.
    connect(this, &OrbitView::frameDone, this, &OrbitView::arrived, Qt::QueuedConnection);
    spinTimer_.setInterval(16);
    connect(&spinTimer_, &QTimer::timeout, this, [this] {
        const double seconds = spinClock_.restart() / 1000.0;
        settings_.camera.spinAboutZ(kSpinSpeed * std::min(seconds, 0.1));
        changed();
    });
}

OrbitView::~OrbitView()
{
    // The workers end here, before the view they report to goes.
    renderer_.reset();
}

void OrbitView::setSettings(const explorer::OrbitSettings& settings)
{
    explorer::OrbitSettings next = settings;
    next.camera = settings_.camera;
    next.zoom = settings_.zoom;
    if (next == settings_ && frame_)
        return;
    settings_ = next;
    setAccessibleDescription(explorer::orbitDescription(settings_));
    changed();
}

void OrbitView::setSliceSquare(const std::optional<explorer::SliceSquare>& square)
{
    const bool same = square.has_value() == square_.has_value()
        && (!square || (square->plane == square_->plane && square->offset == square_->offset));
    square_ = square;
    if (!same)
        redraw();
}

void OrbitView::setCamera(const explorer::OrbitCamera& camera)
{
    settings_.camera = camera;
    changed();
}

void OrbitView::resetView()
{
    settings_.camera = explorer::OrbitCamera::standard();
    settings_.zoom = 1;
    changed();
}

void OrbitView::setSpinning(bool on)
{
    if (on == spinning())
        return;
    if (on) {
        spinClock_.start();
        spinTimer_.start();
    } else {
        spinTimer_.stop();
        changed();
    }
    emit spinningChanged(on);
}

explorer::Sampling OrbitView::sampling() const
{
    // While a superposition plays, its frames read Psi(t) from a grid; at
    // rest, the final picture sums its states.
    return playing_ && settings_.moment ? explorer::kPlayingSampling : explorer::kFinalSampling;
}

void OrbitView::setPlaying(bool on)
{
    if (on == playing_)
        return;
    playing_ = on;
    changed();
}

bool OrbitView::isFinal() const
{
    return frame_ && frame_->sampling == sampling() && frame_->settings == settings_ && frame_->size == pictureSize();
}

void OrbitView::changed()
{
    stale_ = true;
    if (!inFlight_)
        request();
}

void OrbitView::request()
{
    const int size = pictureSize();
    if (size < 2 || !isVisible())
        return;
    // Every frame is the final picture, moving or not: the renderer draws one
    // well within a frame of the screen, and a coarse frame in motion looks
    // unfinished. A superposition at play reads its grid, within a level or
    // so of its final picture.
    const explorer::Sampling sampling = this->sampling();
    if (isFinal() || failedView_ == std::pair(settings_, size)) {
        stale_ = false;
        return;
    }
    inFlight_ = true;
    stale_ = false;
    renderer_->renderLater(settings_, sampling, size, [this](std::shared_ptr<const explorer::OrbitFrame> frame) {
        {
            const std::lock_guard lock(mailboxMutex_);
            mailbox_ = std::move(frame);
        }
        emit frameDone();
    });
}

void OrbitView::arrived()
{
    std::shared_ptr<const explorer::OrbitFrame> frame;
    {
        const std::lock_guard lock(mailboxMutex_);
        frame = std::move(mailbox_);
    }
    if (!frame)
        return;
    inFlight_ = false;
    if (frame->failed()) {
        const bool first = !failedView_;
        failedView_ = std::pair(frame->settings, frame->size);
        if (first)
            emit failed(QString::fromStdString(frame->failure));
        if (stale_)
            request();
        return;
    }
    failedView_.reset();
    frame_ = std::move(frame);
    redraw();
    emit frameShown(isFinal());
    if (stale_ || !isFinal())
        request();
}

void OrbitView::redraw()
{
    if (!frame_)
        return;
    const double ratio = devicePixelRatioF();
    options_.pixelRatio = ratio;
    picture_.setDevicePixelRatio(1);
    explorer::drawOrbitPicture(*frame_, options_, square_, picture_);
    picture_.setDevicePixelRatio(ratio);
    update();
}

QImage OrbitView::picture(int scale)
{
    if (scale <= 1 && isFinal() && frame_->sampling == explorer::kFinalSampling) {
        QImage copy = picture_.copy();
        copy.setDevicePixelRatio(1);
        return copy;
    }
    // Its own workers, so that the view's request in flight goes on.
    explorer::OrbitRenderer renderer;
    const Enlarged e = enlarged(scale);
    const auto frame = renderer.render(e.settings, explorer::kFinalSampling, e.size);
    if (!frame)
        throw std::runtime_error("the picture was replaced by another");
    return pictureOf(*frame, e);
}

OrbitView::Enlarged OrbitView::enlarged(int scale) const
{
    Enlarged e { settings_, pictureSize() * std::max(1, scale), options_, square_ };
    e.options.pixelRatio = devicePixelRatioF() * scale;
    return e;
}

QImage OrbitView::pictureOf(const explorer::OrbitFrame& frame, const Enlarged& enlarged)
{
    return explorer::orbitPicture(frame, enlarged.options, enlarged.square);
}

void OrbitView::resizeEvent(QResizeEvent*)
{
    changed();
}

void OrbitView::showEvent(QShowEvent*)
{
    changed();
}

void OrbitView::mousePressEvent(QMouseEvent* event)
{
    setSpinning(false);
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    dragFrom_ = toPicture(event->position());
}

void OrbitView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPointF to = toPicture(event->position());
    settings_.camera.drag(dragFrom_.x(), dragFrom_.y(), to.x(), to.y());
    dragFrom_ = to;
    changed();
}

void OrbitView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        changed();
    }
}

void OrbitView::mouseDoubleClickEvent(QMouseEvent*)
{
    resetView();
}

void OrbitView::zoomBy(double factor)
{
    settings_.zoom = std::clamp(settings_.zoom * factor, kMinZoom, kMaxZoom);
    changed();
}

void OrbitView::wheelEvent(QWheelEvent* event)
{
    zoomBy(std::pow(1.0015, event->angleDelta().y()));
}

bool OrbitView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomBy(1 + gesture->value());
            return true;
        }
    }
    return QWidget::event(event);
}

void OrbitView::keyPressEvent(QKeyEvent* event)
{
    if (spinning()) {
        setSpinning(false);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        settings_.camera.rotateAboutUp(-kKeyTurn);
        break;
    case Qt::Key_Right:
        settings_.camera.rotateAboutUp(kKeyTurn);
        break;
    case Qt::Key_Up:
        settings_.camera.rotateAboutRight(-kKeyTurn);
        break;
    case Qt::Key_Down:
        settings_.camera.rotateAboutRight(kKeyTurn);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(kKeyZoom);
        return;
    case Qt::Key_Minus:
        zoomBy(1 / kKeyZoom);
        return;
    case Qt::Key_Home:
        resetView();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    changed();
}
