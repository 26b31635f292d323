#include "explorer/pictures/MomentNumbers.h"

#include "explorer/pictures/PictureLabels.h"
#include "hydrogen/SuperpositionReport.h"

#include <QStringList>

namespace explorer {

QString momentNumbers(const Moment& moment, const hydrogen::Atom& atom)
{
    const hydrogen::Superposition& sp = *moment.superposition;
    const hydrogen::Observables o = sp.observablesAt(moment.timeFs);
    QStringList lines;
    lines << Labels::tr("%1 at t = %2").arg(momentName(moment), timeText(moment.timeFs));
    lines << Labels::tr("\u27e8E\u27e9 = %1 eV in %2").arg(number(o.energyEV, 7), QString::fromStdString(atom.symbol));
    lines << Labels::tr("Dipole \u27e8r\u27e9 = (%1, %2, %3) a\u2080").arg(number(o.dipole[0], 3), number(o.dipole[1], 3), number(o.dipole[2], 3));
    lines << Labels::tr("\u27e8|r|\u27e9 = %1 a\u2080, \u27e8L_z\u27e9 = %2 \u0127").arg(number(o.meanRadius), number(o.angularMomentumZ, 3));
    QStringList populations;
    for (std::size_t k = 0; k < sp.terms().size(); ++k)
        populations << QStringLiteral("%1 %2 %").arg(QString::fromStdString(hydrogen::termStateName(sp.terms()[k].state)),
                                                     QString::number(100 * o.populations[k], 'f', 1));
    lines << Labels::tr("Populations: %1").arg(populations.join(QStringLiteral(", ")));
    const std::vector<hydrogen::Beat> beats = sp.beats();
    if (beats.empty())
        lines << Labels::tr("One level: the density stands still");
    int silent = 0;
    for (const hydrogen::Beat& beat : beats) {
        if (beat.polarisation == hydrogen::BeatPolarisation::None && beats.size() > 1)
            ++silent;
        else
            lines << QString::fromStdString(hydrogen::beatLine(beat, true));
    }
    if (silent > 0)
        lines << Labels::tr("%n other pair(s) of levels: no dipole, so no one-photon light", nullptr, silent);
    return lines.join(QLatin1Char('\n'));
}

} // namespace explorer
