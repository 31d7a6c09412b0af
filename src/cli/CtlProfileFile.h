#pragma once

#include "model/ProfileFileFormat.h"

#include <QString>

// Why a profile file was not accepted, in one phrase: from the result of CheckProfileFile and the check
// it names.
QString DescribeFileProblem(int result, ProfileCheck check);
