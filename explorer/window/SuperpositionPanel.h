#pragma once

#include "explorer/model/Moment.h"
#include "hydrogen/Atom.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TermsEditor;

// The superposition shown in place of the single state, and its clock: the
// terms typed, taken from the presets or edited one by one (a phasor for
// each amplitude, its population as a bar), play and pause, the speed as a
// slow-down, a frame forward and back, back to t = 0, one beat looped and
// the global phase. The moment it makes goes out as momentChanged; with no
// terms it is empty, and the explorer shows its single state.
class SuperpositionPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SuperpositionPanel(QWidget* parent = nullptr);

    const explorer::Moment& moment() const { return moment_; }
    // Terms as the command line takes them ("1s + 2p_z"); empty for the
    // single state. False, with nothing changed, when they do not parse.
    bool setTerms(const QString& terms);
    QString terms() const;
    void setAtom(const hydrogen::Atom& atom);
    bool isPlaying() const { return timer_.isActive(); }
    void setPlaying(bool on);
    void setTime(double timeFs);
    // Atomic femtoseconds a second of the clock on the wall.
    double rate() const;
    void step(int frames); // frames of a sixtieth of a second at the rate

    // The presets: what each shows, and its terms.
    struct Preset {
        const char* name;
        const char* terms;
    };
    static const std::vector<Preset>& presets();

signals:
    void momentChanged();
    void playingChanged(bool on);
    // Why terms typed were not taken.
    void termsRefused(const QString& why);

private:
    hydrogen::Atom atom_ = hydrogen::protium();
    explorer::Moment moment_;
    QComboBox* presetBox_;
    QLineEdit* termsEdit_;
    TermsEditor* editor_;
    QToolButton* playButton_;
    QLabel* timeLabel_;
    QComboBox* speedBox_;
    QCheckBox* loopBox_;
    QCheckBox* globalBox_;
    QTimer timer_;
    QElapsedTimer wall_;
    std::vector<QWidget*> clockControls_;

    // The terms read in the atom, or null with why they were not taken.
    std::shared_ptr<const hydrogen::Superposition> superpositionOf(const QString& text, QString* why = nullptr) const;
    void adopt(std::shared_ptr<const hydrogen::Superposition> superposition); // null: the one state
    void tick();
    void publish();
    void chooseSpeed(); // one slowest beat in a few seconds
    // The preset box's entries: the one state, terms of one's own, then
    // the presets.
    static constexpr int kOwnTerms = 1;
    static QString presetTerms(std::size_t index); // the packets' written out
    void showPreset(); // the entry that names what is shown
};
