#pragma once

#include "explorer/model/OrbitSettings.h"
#include "explorer/pictures/OrbitPicture.h"
#include "explorer/render/OrbitRenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <optional>

// The explorer's 3D view: the cloud, surface or dots of an orbital, turned
// by dragging (a trackball) or by the arrow keys, zoomed by the wheel, a
// pinch or + and -, reset by a double click or Home. The pictures come from
// worker threads: while the view moves it shows quick frames, at rest it
// refines them until the picture is final.
class QSocketNotifier;

class OrbitView : public QWidget {
    Q_OBJECT
public:
    explicit OrbitView(QWidget* parent = nullptr);
    ~OrbitView() override;

    // Everything but the camera and zoom, which the view keeps.
    void setSettings(const explorer::OrbitSettings& settings);
    const explorer::OrbitSettings& settings() const { return settings_; }
    void setSliceSquare(const std::optional<explorer::SliceSquare>& square);
    void setTextScale(double scale);
    void setCamera(const explorer::OrbitCamera& camera);
    void resetView();

    void setSpinning(bool on);
    bool spinning() const { return spinTimer_.isActive(); }
    // Whether the picture shown is the final one for the view as it is.
    bool isFinal() const;
    std::shared_ptr<const explorer::OrbitFrame> shownFrame() const { return frame_; }
    // The final picture, drawn at scale times the view's size.
    QImage picture(int scale = 1);
    QRectF pictureRect() const;

signals:
    void menuRequested(const QPoint& globalPosition);
    void spinningChanged(bool on);
    void frameShown(bool final);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::unique_ptr<explorer::OrbitRenderer> renderer_;
    explorer::OrbitSettings settings_;
    std::optional<explorer::SliceSquare> square_;
    explorer::PictureOptions options_;
    std::shared_ptr<const explorer::OrbitFrame> frame_;
    QImage picture_;
    QTimer spinTimer_;
    QElapsedTimer spinClock_;
    bool dragging_ = false;
    QPointF dragFrom_;
    // Frames from the workers wait here; an event counter wakes the event
    // loop, so that nothing crosses threads but through this lock.
    std::mutex mailboxMutex_;
    std::shared_ptr<const explorer::OrbitFrame> mailbox_;
    int wake_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // The request in flight, and whether the view moved since it left.
    bool inFlight_ = false;
    bool stale_ = false;

    int pictureSize() const;
    QPointF toPicture(const QPointF& at) const; // -1 .. 1, y up
    bool moving() const { return dragging_ || spinning(); }
    void changed();  // the view moved: a quick frame, then the final one
    void request();
    void arrived(std::shared_ptr<const explorer::OrbitFrame> frame);
    void showFrame();
    void zoomBy(double factor);
};
