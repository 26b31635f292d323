#pragma once

#include "hydrogen/Superposition.h"

#include <QWidget>

#include <vector>

class PhasorDial;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QToolButton;

// The superposition's terms one to a row: the state, its amplitude on a
// phasor and as magnitude and phase in degrees, its population as a bar,
// and a button that removes it; under them a state to add and Normalise.
// Every edit goes out as termsEdited with the terms as they now stand.
class TermsEditor : public QWidget {
    Q_OBJECT
public:
    explicit TermsEditor(QWidget* parent = nullptr);

    // The terms as typed (their amplitudes not normalised), each one's
    // population and the sum's norm as typed; the rows are made anew only
    // when the states change, so that a drag goes on.
    void show(const std::vector<hydrogen::Term>& terms, const std::vector<double>& populations, double norm);
    const std::vector<hydrogen::Term>& terms() const { return terms_; }

signals:
    void termsEdited(const std::vector<hydrogen::Term>& terms);
    // Why a state typed to add was not taken.
    void stateRefused(const QString& why);

private:
    struct Row {
        QLabel* name;
        PhasorDial* dial;
        QDoubleSpinBox* magnitude;
        QSpinBox* phase;
        QProgressBar* population;
        QToolButton* remove;
    };
    std::vector<hydrogen::Term> terms_;
    std::vector<Row> rows_;
    QGridLayout* grid_;
    QLineEdit* addEdit_;
    double reach_ = 1; // the dials' rim
    double norm_ = 1;

    void rebuild();
    void showValues(const std::vector<double>& populations);
    void setAmplitude(std::size_t index, std::complex<double> amplitude);
    void add();
    void normalise();
};
