#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for. Without arguments: the window.
struct CommandLine {
    enum class Action { Window, Help, Version, Export, Error };
    Action action = Action::Window;
    QString text;      // help, version or the error line
    QString folder;    // --export DIR
    std::optional<int> n, l, m;
    int scale = 1;
};

// Reads the arguments after the program's name; an unknown option or a bad
// value gives Action::Error with one line saying what is wrong.
CommandLine parseCommandLine(const QStringList& arguments);
