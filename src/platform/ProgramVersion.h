#pragma once

#include <QString>

// The program's version, as the build names it ("0.1").
QString ProgramVersion();
