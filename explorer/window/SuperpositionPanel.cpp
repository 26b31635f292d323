#include "explorer/window/SuperpositionPanel.h"

#include "explorer/model/WavePackets.h"
#include "explorer/pictures/PictureLabels.h"
#include "explorer/window/TermsEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QToolButton>

#include <array>
#include <cmath>

namespace {

// The speeds offered, in atomic femtoseconds a second: from a tenth of an
// attosecond's motion a second (a Lyman beat over seconds) to nanoseconds
// (a Rydberg packet's revivals).
constexpr std::array kRates { 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0,
                              1e3, 2e3, 5e3, 1e4, 1e5, 1e6 };
// A frame of the clock, and how long one slowest beat takes when a
// superposition is chosen.
constexpr int kFrameMs = 16;
constexpr double kSecondsABeat = 3;

QString rateText(double rate)
{
    if (rate < 1)
        return SuperpositionPanel::tr("1 fs takes %1 s").arg(QString::number(1 / rate, 'g', 3));
    if (rate < 1000)
        return SuperpositionPanel::tr("%1 fs take 1 s").arg(QString::number(rate, 'g', 3));
    return SuperpositionPanel::tr("%1 ps take 1 s").arg(QString::number(rate / 1000, 'g', 3));
}

} // namespace

const std::vector<SuperpositionPanel::Preset>& SuperpositionPanel::presets()
{
    static const std::vector<Preset> all {
        { QT_TR_NOOP("Lyman \u03b1: 1s + 2p_z (\u03c0 light)"), "1s + 2p_z" },
        { QT_TR_NOOP("1s + 2p, m = +1 (\u03c3 light: the charge circles)"), "1s + (2,1,1)" },
        { QT_TR_NOOP("H\u03b1: 2s + 3p_z"), "2s + 3p_z" },
        { QT_TR_NOOP("1s + 2s (breathes, no dipole)"), "1s + 2s" },
        { QT_TR_NOOP("Stark state (2s + 2p_z)/\u221a2 (still)"), "2s + 2p_z" },
        { QT_TR_NOOP("Stark state (2s \u2212 2p_z)/\u221a2 (still)"), "2s - 2p_z" },
        { QT_TR_NOOP("2p_x from m = \u22121 and +1 (still)"), "(2,1,-1) - (2,1,1)" },
        { QT_TR_NOOP("sp hybrid of 2s and 2p_x (still)"), "2s + 2p_x" },
        { QT_TR_NOOP("sp\u00b2 hybrid (still)"), "0.57735*2s + 0.816497*2p_x" },
        { QT_TR_NOOP("sp\u00b3 hybrid (still)"), "2s + 2p_x + 2p_y + 2p_z" },
        { QT_TR_NOOP("Circular Rydberg packet, n \u2248 20 (orbits)"), "circular" },
        { QT_TR_NOOP("Radial Rydberg packet, n \u2248 20 (breathes)"), "radial" },
    };
    return all;
}

SuperpositionPanel::SuperpositionPanel(QWidget* parent)
    : QGroupBox(tr("Superposition"), parent)
{
    presetBox_ = new QComboBox;
    presetBox_->addItem(tr("One state (as chosen above)"));
    // Shown, not chosen, while terms of one's own are.
    presetBox_->addItem(tr("Terms as typed or edited"));
    if (auto* items = qobject_cast<QStandardItemModel*>(presetBox_->model()))
        items->item(kOwnTerms)->setEnabled(false);
    for (const Preset& p : presets())
        presetBox_->addItem(tr(p.name));
    presetBox_->setAccessibleName(tr("Superposition presets"));
    termsEdit_ = new QLineEdit;
    termsEdit_->setPlaceholderText(tr("e.g. 1s + 0.5@90*2p_z"));
    termsEdit_->setAccessibleName(tr("Terms of the superposition"));
    termsEdit_->setToolTip(tr("Terms joined by + or \u2212: an optional amplitude (a number, then @ and a phase in degrees) and *, "
                              "then an orbital's name (2p_z) or a complex state (n,l,m). Enter takes them; empty shows the one state."));
    editor_ = new TermsEditor;
    editor_->setObjectName(QStringLiteral("termsEditor"));
    playButton_ = new QToolButton;
    playButton_->setText(tr("Play"));
    playButton_->setToolTip(tr("Play or pause the clock (Space)"));
    auto* back = new QToolButton;
    back->setText(QStringLiteral("\u25c2"));
    back->setToolTip(tr("One frame back"));
    back->setAccessibleName(tr("One frame back"));
    auto* forward = new QToolButton;
    forward->setText(QStringLiteral("\u25b8"));
    forward->setToolTip(tr("One frame forward"));
    forward->setAccessibleName(tr("One frame forward"));
    auto* zero = new QToolButton;
    zero->setText(tr("t = 0"));
    zero->setToolTip(tr("Back to t = 0"));
    timeLabel_ = new QLabel;
    timeLabel_->setMinimumWidth(90);
    speedBox_ = new QComboBox;
    for (double rate : kRates)
        speedBox_->addItem(rateText(rate), rate);
    speedBox_->setCurrentIndex(4);
    speedBox_->setAccessibleName(tr("Speed of the clock"));
    speedBox_->setToolTip(tr("How slowly the atom's time runs on the screen"));
    loopBox_ = new QCheckBox(tr("Loop one beat"));
    loopBox_->setToolTip(tr("Runs the time round one period, where the levels' periods allow one"));
    globalBox_ = new QCheckBox(tr("Global phase"));
    globalBox_->setToolTip(tr("Turns the lowest level's phase too, as e^(\u2212iEt/\u0127) does; otherwise it is held still"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(presetBox_, 0, 0, 1, 2);
    grid->addWidget(termsEdit_, 1, 0, 1, 2);
    grid->addWidget(editor_, 5, 0, 1, 2);
    auto* clock = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> { playButton_, back, forward, zero })
        clock->addWidget(w);
    clock->addWidget(timeLabel_, 1);
    grid->addLayout(clock, 2, 0, 1, 2);
    grid->addWidget(speedBox_, 3, 0, 1, 2);
    grid->addWidget(loopBox_, 4, 0);
    grid->addWidget(globalBox_, 4, 1);
    clockControls_ = { playButton_, back, forward, zero, speedBox_, loopBox_, globalBox_ };

    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &SuperpositionPanel::tick);
    connect(playButton_, &QToolButton::clicked, this, [this] { setPlaying(!isPlaying()); });
    connect(back, &QToolButton::clicked, this, [this] { step(-1); });
    connect(forward, &QToolButton::clicked, this, [this] { step(1); });
    connect(zero, &QToolButton::clicked, this, [this] { setTime(0); });
    connect(globalBox_, &QCheckBox::toggled, this, [this](bool on) {
        moment_.globalPhase = on;
        publish();
    });
    connect(presetBox_, &QComboBox::activated, this, [this](int index) {
        if (index == 0) {
            setTerms(QString());
            return;
        }
        if (index <= kOwnTerms)
            return;
        setTerms(presetTerms(std::size_t(index - kOwnTerms - 1)));
        setPlaying(true);
    });
    connect(editor_, &TermsEditor::termsEdited, this, [this](const std::vector<hydrogen::Term>& terms) {
        setTerms(QString::fromStdString(hydrogen::termsText(terms)));
    });
    connect(editor_, &TermsEditor::stateRefused, this, &SuperpositionPanel::termsRefused);
    connect(termsEdit_, &QLineEdit::returnPressed, this, [this] { setTerms(termsEdit_->text()); });
    adopt(nullptr);
}

QString SuperpositionPanel::presetTerms(std::size_t index)
{
    const QString terms = QLatin1String(presets()[index].terms);
    const bool packet = terms == QLatin1String("circular") || terms == QLatin1String("radial");
    return packet ? QString::fromStdString(explorer::rydbergPacketTerms(terms == QLatin1String("circular"))) : terms;
}

void SuperpositionPanel::showPreset()
{
    int index = 0;
    if (moment_) {
        index = kOwnTerms;
        for (std::size_t k = 0; k < presets().size(); ++k)
            if (presetTerms(k) == termsEdit_->text())
                index = kOwnTerms + 1 + int(k);
    }
    presetBox_->setCurrentIndex(index);
}

QString SuperpositionPanel::terms() const
{
    return moment_ ? termsEdit_->text() : QString();
}

std::shared_ptr<const hydrogen::Superposition> SuperpositionPanel::superpositionOf(const QString& text, QString* why) const
{
    std::string reason;
    const auto parsed = hydrogen::parseTerms(text.toStdString(), &reason);
    if (!parsed) {
        if (why)
            *why = tr("%1 in '%2'").arg(QString::fromStdString(reason), text);
        return nullptr;
    }
    auto superposition = hydrogen::Superposition::of(*parsed, atom_);
    if (!superposition) {
        if (why)
            *why = tr("the terms of '%1' add up to nothing").arg(text);
        return nullptr;
    }
    return std::make_shared<const hydrogen::Superposition>(std::move(*superposition));
}

bool SuperpositionPanel::setTerms(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        termsEdit_->clear();
        adopt(nullptr);
        return true;
    }
    QString why;
    auto superposition = superpositionOf(text, &why);
    if (!superposition) {
        emit termsRefused(why);
        return false;
    }
    termsEdit_->setText(text);
    adopt(std::move(superposition));
    chooseSpeed();
    return true;
}

void SuperpositionPanel::setAtom(const hydrogen::Atom& atom)
{
    atom_ = atom;
    const QString text = terms();
    adopt(text.isEmpty() ? nullptr : superpositionOf(text));
}

void SuperpositionPanel::adopt(std::shared_ptr<const hydrogen::Superposition> superposition)
{
    moment_.superposition = std::move(superposition);
    for (QWidget* w : clockControls_)
        w->setEnabled(bool(moment_));
    loopBox_->setEnabled(moment_ && moment_.superposition->loopPeriodFs());
    showPreset();
    editor_->setVisible(bool(moment_));
    if (moment_)
        if (const auto typed = hydrogen::parseTerms(termsEdit_->text().toStdString()))
            editor_->show(*typed, moment_.superposition->observablesAt(0).populations, moment_.superposition->normBefore());
    if (!moment_) {
        setPlaying(false);
        moment_.timeFs = 0;
    }
    publish();
}

void SuperpositionPanel::chooseSpeed()
{
    if (!moment_)
        return;
    const double period = moment_.superposition->slowestPeriodFs();
    if (!(period > 0))
        return;
    const double wanted = period / kSecondsABeat;
    int best = 0;
    for (int k = 0; k < int(kRates.size()); ++k)
        if (std::abs(std::log(kRates[std::size_t(k)] / wanted)) < std::abs(std::log(kRates[std::size_t(best)] / wanted)))
            best = k;
    speedBox_->setCurrentIndex(best);
}

double SuperpositionPanel::rate() const
{
    return speedBox_->currentData().toDouble();
}

void SuperpositionPanel::setPlaying(bool on)
{
    if (on && !moment_)
        on = false;
    if (on == isPlaying())
        return;
    if (on) {
        wall_.start();
        timer_.start();
    } else {
        timer_.stop();
    }
    playButton_->setText(on ? tr("Pause") : tr("Play"));
    emit playingChanged(on);
}

void SuperpositionPanel::setTime(double timeFs)
{
    moment_.timeFs = timeFs;
    if (moment_ && loopBox_->isChecked())
        if (const auto period = moment_.superposition->loopPeriodFs())
            moment_.timeFs = std::fmod(std::fmod(timeFs, *period) + *period, *period);
    publish();
}

void SuperpositionPanel::step(int frames)
{
    setTime(moment_.timeFs + frames * rate() * kFrameMs / 1000.0);
}

void SuperpositionPanel::tick()
{
    // The wall's time since the last tick, so that a slow frame does not
    // slow the atom's clock.
    const double seconds = wall_.restart() / 1000.0;
    setTime(moment_.timeFs + seconds * rate());
}

void SuperpositionPanel::publish()
{
    timeLabel_->setText(moment_ ? QStringLiteral("t = ") + explorer::timeText(moment_.timeFs) : QString());
    emit momentChanged();
}
