/*
 * Turns the program's arguments into one CommandLine value. Checks run from the general to the
 * particular: syntax errors and stray arguments, then help and version, then which single action
 * is asked for, then the options and ranges that belong to it. The first problem ends the parse
 * with Action::Error and one line of text, so later checks can rely on the earlier ones. With no
 * action option the result keeps its default, the window.
 */
#include "CommandLine.h"

#include "OrbitalNames.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cmath>

namespace {

// Nothing for text that is not a whole number or does not fit an int, so callers test for a value
// before they compare ranges.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> decimal(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// The toolkit's help names one-letter options with one dash and knows no
// program name before the application object exists; the program takes
// --n, --l and --m, and its name is fixed.
QString helpText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")), QStringLiteral("Usage: hydrogen-wave-functions"));
    // The pattern takes in one space after the value name to make up for the added dash, so the
    // description column stays aligned: "  -n <N> " and "  --n <N>" are both nine characters long.
    text.replace(QRegularExpression(QStringLiteral("(?m)^  -(\\w) <(\\w+)> ")), QStringLiteral("  --\\1 <\\2>"));
    return text;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    // Returns a copy of result, so that a failed check can leave in one statement. Fields filled
    // before the failure keep their values, so action has to be looked at first.
    const auto error = [&](const QString& line) {
        result.action = CommandLine::Action::Error;
        result.text = line;
        return result;
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plots the electron wave functions of the hydrogen atom."));
    // A word after a single dash is read as one long option: -export means --export, not the
    // letters e, x, p and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    const QCommandLineOption exportTo(QStringLiteral("export"),
                                      QStringLiteral("Write the five pictures of each selection into DIR, without a window."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption n(QStringLiteral("n"), QStringLiteral("The principal quantum number: 1 to 4 with --export, 1 to 12 with --describe and --cube."), QStringLiteral("N"));
    const QCommandLineOption l(QStringLiteral("l"), QStringLiteral("The orbital quantum number, 0 to N - 1."), QStringLiteral("L"));
    const QCommandLineOption m(QStringLiteral("m"), QStringLiteral("The magnetic quantum number: 0 to L with --export, -L to L with --describe and --cube (for the real form, m > 0 is the cos m phi orbital and m < 0 the sin |m| phi one)."), QStringLiteral("M"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("With --export: enlarge every picture K times, 1 to 8."), QStringLiteral("K"));
    const QCommandLineOption describe(QStringLiteral("describe"), QStringLiteral("Print the name, energy, radii and nodes of the state given by --n, --l and --m or by --orbital."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("With --describe: print them as one JSON object."));
    const QCommandLineOption orbital(QStringLiteral("orbital"), QStringLiteral("The state by its name, such as 3d_xy, 4dz2 or \"5g, m = -2\"."), QStringLiteral("NAME"));
    const QCommandLineOption complexForm(QStringLiteral("complex"), QStringLiteral("The complex wave function with e^(i m phi), not the real orbital."));
    const QCommandLineOption cube(QStringLiteral("cube"), QStringLiteral("Write the state into FILE as a Gaussian cube file: psi of the real form, |psi|^2 of the complex one."), QStringLiteral("FILE"));
    const QCommandLineOption points(QStringLiteral("points"), QStringLiteral("With --cube: K points on each axis, 2 to 400 (default 80)."), QStringLiteral("K"));
    const QCommandLineOption extent(QStringLiteral("extent"), QStringLiteral("With --cube: from -A to +A bohr on each axis (default: the radius holding 99 %, rounded up)."), QStringLiteral("A"));
    const QCommandLineOption density(QStringLiteral("density"), QStringLiteral("With --cube: write |psi|^2 of the real form too."));
    parser.addOptions({ help, version, exportTo, n, l, m, scale, describe, json, orbital, complexForm, cube, points, extent, density });

    // parse() skips the first entry as the program name. The arguments come without it, so a name
    // is put in front; otherwise the first real argument would be lost.
    if (!parser.parse(QStringList(QStringLiteral("hydrogen-wave-functions")) + arguments))
        return error(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return error(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // Help and version return before the options are checked against each other, so --help still
    // works beside a combination that would be refused below.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.text = helpText(parser);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = QStringLiteral("hydrogen-wave-functions " HWF_VERSION "\n");
        return result;
    }
    const bool anySelection = parser.isSet(n) || parser.isSet(l) || parser.isSet(m);
    // Each action counts as 0 or 1, so a sum above 1 means that at least two were asked for.
    const int actions = int(parser.isSet(exportTo)) + int(parser.isSet(describe)) + int(parser.isSet(cube));
    if (actions > 1)
        return error(QStringLiteral("--export, --describe and --cube go one at a time"));
    const bool orbitalAction = parser.isSet(describe) || parser.isSet(cube);
    if (!orbitalAction) {
        // These options mean nothing for the window or for --export. They are refused rather than
        // ignored, and the message names the first one found.
        for (const QCommandLineOption* option : { &json, &orbital, &complexForm, &points, &extent, &density })
            if (parser.isSet(*option))
                return error(QStringLiteral("--%1 goes with --describe or --cube").arg(option->names().first()));
    } else {
        if (parser.isSet(scale))
            return error(QStringLiteral("--scale goes with --export DIR"));
        if (parser.isSet(json) && !parser.isSet(describe))
            return error(QStringLiteral("--json goes with --describe"));
        for (const QCommandLineOption* option : { &points, &extent, &density })
            if (parser.isSet(*option) && !parser.isSet(cube))
                return error(QStringLiteral("--%1 goes with --cube FILE").arg(option->names().first()));
        const hydrogen::Form form = parser.isSet(complexForm) ? hydrogen::Form::Complex : hydrogen::Form::Real;
        // A state is named either by --orbital or by all three numbers. A mixture is refused even
        // if both would name the same state.
        if (parser.isSet(orbital)) {
            if (anySelection)
                return error(QStringLiteral("--orbital and --n, --l, --m do not go together"));
            // The form is passed into the name parser, so --complex has to be looked at before the
            // name is read.
            const auto state = hydrogen::parseName(parser.value(orbital).toStdString(), form);
            if (!state || !hydrogen::isValid(*state))
                return error(QStringLiteral("unknown %1orbital '%2'")
                                 .arg(form == hydrogen::Form::Complex ? QStringLiteral("complex ") : QString(), parser.value(orbital)));
            result.state = *state;
        } else {
            if (!parser.isSet(n) || !parser.isSet(l) || !parser.isSet(m))
                return error(QStringLiteral("--n, --l and --m, or --orbital, name the state"));
            // The order matters: the range of l comes from n and the range of m from l, and each
            // is dereferenced only after its own check has passed. With n = 3, l may be 0 to 2;
            // with l = 2, m may be -2 to 2.
            const auto nv = number(parser.value(n));
            if (!nv || *nv < 1 || *nv > hydrogen::kMaxN)
                return error(QStringLiteral("--n must be 1 to %1, not '%2'").arg(hydrogen::kMaxN).arg(parser.value(n)));
            const auto lv = number(parser.value(l));
            if (!lv || *lv < 0 || *lv > *nv - 1)
                return error(QStringLiteral("--l must be 0 to %1, not '%2'").arg(*nv - 1).arg(parser.value(l)));
            const auto mv = number(parser.value(m));
            if (!mv || *mv < -*lv || *mv > *lv)
                return error(QStringLiteral("--m must be %1 to %2, not '%3'").arg(-*lv).arg(*lv).arg(parser.value(m)));
            result.state = { *nv, *lv, *mv, form };
        }
        result.json = parser.isSet(json);
        // The options that belong to --cube have been refused above, so nothing is left to read
        // for a description.
        if (parser.isSet(describe)) {
            result.action = CommandLine::Action::Describe;
            return result;
        }
        result.action = CommandLine::Action::Cube;
        result.cubeFile = parser.value(cube);
        // An option can be given with an empty value, as in "--cube=", which the parser itself
        // accepts.
        if (result.cubeFile.isEmpty())
            return error(QStringLiteral("--cube needs a file name"));
        if (parser.isSet(points)) {
            const auto k = number(parser.value(points));
            if (!k || *k < 2 || *k > 400)
                return error(QStringLiteral("--points must be 2 to 400, not '%1'").arg(parser.value(points)));
            result.points = *k;
        }
        // Without --extent the field stays empty, and writeCubeFile then works out a default from
        // the state.
        if (parser.isSet(extent)) {
            const auto a = decimal(parser.value(extent));
            if (!a || *a <= 0 || *a > 1e5)
                return error(QStringLiteral("--extent must be a length in bohr above 0 and up to 100000, not '%1'").arg(parser.value(extent)));
            result.extent = *a;
        }
        result.density = parser.isSet(density);
        return result;
    }
    // No action was named. Selection or scale options alone are refused; with none of them the
    // default action, the window, is returned.
    if (!parser.isSet(exportTo)) {
        if (anySelection || parser.isSet(scale))
            return error(QStringLiteral("--n, --l, --m and --scale go with --export DIR"));
        return result;
    }
    result.action = CommandLine::Action::Export;
    result.folder = parser.value(exportTo);
    if (result.folder.isEmpty())
        return error(QStringLiteral("--export needs a folder"));
    // Either all three numbers are given or none; with none, n, l and m stay empty in the result.
    if (anySelection) {
        if (!parser.isSet(n) || !parser.isSet(l) || !parser.isSet(m))
            return error(QStringLiteral("--n, --l and --m go together"));
        // The same chain of ranges as for a described state, but n ends at 4 and m starts at 0.
        // The values go straight into the result, so after an error they may hold a number that is
        // out of range.
        result.n = number(parser.value(n));
        if (!result.n || *result.n < 1 || *result.n > 4)
            return error(QStringLiteral("--n must be 1 to 4, not '%1'").arg(parser.value(n)));
        result.l = number(parser.value(l));
        if (!result.l || *result.l < 0 || *result.l > *result.n - 1)
            return error(QStringLiteral("--l must be 0 to %1, not '%2'").arg(*result.n - 1).arg(parser.value(l)));
        result.m = number(parser.value(m));
        if (!result.m || *result.m < 0 || *result.m > *result.l)
            return error(QStringLiteral("--m must be 0 to %1, not '%2'").arg(*result.l).arg(parser.value(m)));
    }
    if (parser.isSet(scale)) {
        const auto k = number(parser.value(scale));
        if (!k || *k < 1 || *k > 8)
            return error(QStringLiteral("--scale must be 1 to 8, not '%1'").arg(parser.value(scale)));
        result.scale = *k;
    }
    return result;
}
