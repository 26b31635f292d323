#pragma once

#include <QStringList>

// Marks each caption's access key the way the toolkit would pick one: the
// first letter or digit not yet taken by an earlier caption of the same menu.
QStringList withAccessKeys(const QStringList& captions);
