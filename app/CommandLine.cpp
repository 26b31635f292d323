#include "CommandLine.h"

#include <QCommandLineParser>

namespace {

std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    const auto error = [&](const QString& line) {
        result.action = CommandLine::Action::Error;
        result.text = line;
        return result;
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plots the electron wave functions of the hydrogen atom."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    const QCommandLineOption exportTo(QStringLiteral("export"),
                                      QStringLiteral("Write the five pictures of each selection into DIR, without a window."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption n(QStringLiteral("n"), QStringLiteral("With --export: the principal quantum number, 1 to 4."), QStringLiteral("N"));
    const QCommandLineOption l(QStringLiteral("l"), QStringLiteral("With --export: the orbital quantum number, 0 to N - 1."), QStringLiteral("L"));
    const QCommandLineOption m(QStringLiteral("m"), QStringLiteral("With --export: the magnetic quantum number, 0 to L."), QStringLiteral("M"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("With --export: enlarge every picture K times, 1 to 8."), QStringLiteral("K"));
    parser.addOptions({ help, version, exportTo, n, l, m, scale });

    if (!parser.parse(QStringList(QStringLiteral("hydrogen-wave-functions")) + arguments))
        return error(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return error(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = QStringLiteral("hydrogen-wave-functions " HWF_VERSION "\n");
        return result;
    }
    const bool anySelection = parser.isSet(n) || parser.isSet(l) || parser.isSet(m);
    if (!parser.isSet(exportTo)) {
        if (anySelection || parser.isSet(scale))
            return error(QStringLiteral("--n, --l, --m and --scale go with --export DIR"));
        return result;
    }
    result.action = CommandLine::Action::Export;
    result.folder = parser.value(exportTo);
    if (result.folder.isEmpty())
        return error(QStringLiteral("--export needs a folder"));
    if (anySelection) {
        if (!parser.isSet(n) || !parser.isSet(l) || !parser.isSet(m))
            return error(QStringLiteral("--n, --l and --m go together"));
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
