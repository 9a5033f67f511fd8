/*
 * Builds file-error messages from a numbered string, the value and, when a reason is known, a
 * reason line. The errno form converts the errno to a FileFault and passes it to the fault form.
 */
#include "users/file_error.h"

#include "platform/regular_file.h"
#include "text/string_ids.h"
#include "text/string_table.h"

namespace kibiki {

std::string FileErrorText(int nTextId, const std::string& strValue, int nErrno) {
    return FileErrorText(nTextId, strValue, FaultOfErrno(nErrno));
}

std::string FileErrorText(int nTextId, const std::string& strValue, FileFault fault) {
    std::string text = FillIn(nTextId, {strValue});
    // When the string has no "%s", the value goes on its own line.
    if (StringOrEmpty(nTextId).find("%s") == std::string::npos) text += "\r\n" + strValue;
    // A reason id of 0 adds nothing.
    if (const int nReason = FileFaultReason(fault)) text += "\r\n\r\n" + StringOrEmpty(nReason);
    return text;
}

}  // namespace kibiki
