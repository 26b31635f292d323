#include "explorer/window/TermsEditor.h"

#include "explorer/window/PhasorDial.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kBarSteps = 1000; // a tenth of a per cent

} // namespace

TermsEditor::TermsEditor(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    grid_ = new QGridLayout;
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(4);
    grid_->setColumnStretch(4, 1);
    outer->addLayout(grid_);
    auto* footer = new QHBoxLayout;
    addEdit_ = new QLineEdit;
    addEdit_->setPlaceholderText(tr("add a state: 3d_z2, (3,2,1)"));
    addEdit_->setAccessibleName(tr("State to add"));
    addEdit_->setToolTip(tr("A state to add to the superposition with amplitude 1: an orbital's name or a complex state (n,l,m); Enter adds it"));
    auto* addButton = new QPushButton(tr("Add"));
    addButton->setToolTip(tr("Add the state typed to the terms"));
    auto* normalise = new QPushButton(tr("Normalise"));
    normalise->setObjectName(QStringLiteral("normaliseTerms"));
    normalise->setToolTip(tr("Scale the amplitudes so that the populations add up to one as they are"));
    footer->addWidget(addEdit_, 1);
    footer->addWidget(addButton);
    footer->addWidget(normalise);
    outer->addLayout(footer);
    connect(addEdit_, &QLineEdit::returnPressed, this, &TermsEditor::add);
    connect(addButton, &QPushButton::clicked, this, &TermsEditor::add);
    connect(normalise, &QPushButton::clicked, this, &TermsEditor::normalise);
}

void TermsEditor::show(const std::vector<hydrogen::Term>& terms, const std::vector<double>& populations, double norm)
{
    norm_ = norm;
    bool sameStates = terms.size() == terms_.size();
    for (std::size_t k = 0; sameStates && k < terms.size(); ++k)
        sameStates = terms[k].state == terms_[k].state;
    terms_ = terms;
    if (!sameStates)
        rebuild();
    showValues(populations);
}

void TermsEditor::rebuild()
{
    for (Row& row : rows_)
        for (QWidget* w : std::initializer_list<QWidget*> { row.name, row.dial, row.magnitude, row.phase, row.population, row.remove })
            delete w;
    rows_.clear();
    reach_ = 1;
    for (std::size_t k = 0; k < terms_.size(); ++k) {
        const QString name = QString::fromStdString(hydrogen::termStateName(terms_[k].state));
        Row row;
        row.name = new QLabel(name);
        row.dial = new PhasorDial;
        row.dial->setAccessibleName(tr("Amplitude of %1").arg(name));
        row.magnitude = new QDoubleSpinBox;
        row.magnitude->setRange(0, 100);
        row.magnitude->setDecimals(3);
        row.magnitude->setSingleStep(0.05);
        row.magnitude->setAccessibleName(tr("Magnitude of %1").arg(name));
        row.magnitude->setToolTip(tr("The amplitude's magnitude, as typed; the sum is normalised"));
        row.phase = new QSpinBox;
        row.phase->setRange(-180, 180);
        row.phase->setWrapping(true);
        row.phase->setSingleStep(15);
        row.phase->setSuffix(QStringLiteral("\u00b0"));
        row.phase->setAccessibleName(tr("Phase of %1").arg(name));
        row.phase->setToolTip(tr("The amplitude's phase in degrees"));
        row.population = new QProgressBar;
        row.population->setRange(0, kBarSteps);
        row.population->setAccessibleName(tr("Population of %1").arg(name));
        row.population->setToolTip(tr("The share of the probability in this state"));
        row.population->setMinimumWidth(60);
        row.remove = new QToolButton;
        row.remove->setText(QStringLiteral("\u00d7"));
        row.remove->setAccessibleName(tr("Remove %1").arg(name));
        row.remove->setToolTip(tr("Remove this term"));
        row.remove->setEnabled(terms_.size() > 1);
        const int line = int(k);
        grid_->addWidget(row.name, line, 0);
        grid_->addWidget(row.dial, line, 1);
        grid_->addWidget(row.magnitude, line, 2);
        grid_->addWidget(row.phase, line, 3);
        grid_->addWidget(row.population, line, 4);
        grid_->addWidget(row.remove, line, 5);
        connect(row.dial, &PhasorDial::edited, this, [this, k](std::complex<double> v) { setAmplitude(k, v); });
        connect(row.magnitude, &QDoubleSpinBox::valueChanged, this, [this, k](double m) {
            setAmplitude(k, std::polar(m, std::arg(terms_[k].amplitude)));
        });
        connect(row.phase, &QSpinBox::valueChanged, this, [this, k](int degrees) {
            setAmplitude(k, std::polar(std::abs(terms_[k].amplitude), degrees * kDegree));
        });
        connect(row.remove, &QToolButton::clicked, this, [this, k] {
            if (terms_.size() < 2)
                return;
            std::vector<hydrogen::Term> fewer = terms_;
            fewer.erase(fewer.begin() + std::ptrdiff_t(k));
            emit termsEdited(fewer);
        });
        rows_.push_back(row);
    }
}

void TermsEditor::showValues(const std::vector<double>& populations)
{
    // The dials share one scale, so that their lengths compare: at least
    // 1, and only growing while the states stay, so that a drag outwards
    // is not cut short.
    for (const hydrogen::Term& t : terms_)
        reach_ = std::max(reach_, std::abs(t.amplitude));
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const Row& row = rows_[k];
        const std::complex<double> a = terms_[k].amplitude;
        const QSignalBlocker b1(row.magnitude), b2(row.phase);
        row.dial->setReach(reach_);
        row.dial->setValue(a);
        row.magnitude->setValue(std::abs(a));
        row.phase->setValue(int(std::lround(std::arg(a) / kDegree)));
        const double p = k < populations.size() ? populations[k] : 0;
        row.population->setValue(int(std::lround(p * kBarSteps)));
        row.population->setFormat(QStringLiteral("%1 %").arg(p * 100, 0, 'f', 1));
    }
}

void TermsEditor::setAmplitude(std::size_t index, std::complex<double> amplitude)
{
    std::vector<hydrogen::Term> edited = terms_;
    edited[index].amplitude = amplitude;
    emit termsEdited(edited);
}

void TermsEditor::add()
{
    const QString text = addEdit_->text().trimmed();
    if (text.isEmpty())
        return;
    std::string why;
    const auto parsed = hydrogen::parseTerms(text.toStdString(), &why);
    if (!parsed) {
        emit stateRefused(tr("%1 in '%2'").arg(QString::fromStdString(why), text));
        return;
    }
    std::vector<hydrogen::Term> more = terms_;
    more.insert(more.end(), parsed->begin(), parsed->end());
    addEdit_->clear();
    emit termsEdited(more);
}

void TermsEditor::normalise()
{
    if (!(norm_ > 0))
        return;
    std::vector<hydrogen::Term> scaled = terms_;
    for (hydrogen::Term& t : scaled)
        t.amplitude /= norm_;
    emit termsEdited(scaled);
}
