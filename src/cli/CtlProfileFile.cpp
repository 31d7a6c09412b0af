#include "cli/CtlProfileFile.h"

#include "model/ProfileFile.h"

QString DescribeFileProblem(int result, ProfileCheck check)
{
    switch (result) {
    case kProfileFileCannotOpen:
        return QStringLiteral("it cannot be opened for reading");
    case kProfileFileNoMemory:
        return QStringLiteral("there is not enough memory to read it");
    default:
        break;
    }
    if (check == ProfileCheck::Valid)
        return QStringLiteral("no such file");
    return QString::fromLatin1(DescribeProfileCheck(check));
}
