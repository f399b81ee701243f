#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace qz::common {

// A scrambled text that is not made of hexadecimal pairs.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key used when a caller passes none; a module setting ("YBQUMFEK" unless configured).
QString defaultScrambleKey();

// The key that user passwords are scrambled with: a module setting ("KMZRVQEJNYX" unless
// configured). A stored password reads back only with the key that scrambled it.
QString passwordKey();

// Reversible scrambling of short texts such as passwords: two upper-case hexadecimal digits of a
// random start value, then two per GBK byte of the text, each chained to the one before and mixed
// with the key. Encoding the same text twice generally differs; both decode to the text.
// Decoding with another key gives another text without error; a non-hex pair throws.
QString ScrambleText(const QString& text, const QString& key, bool encode);

// Runs a command line (program and arguments, quoted as a shell would) in `workingFolder` (the
// current one when empty) and waits for it without a time limit. Its standard output goes to
// `standardOutput` when given, else to this process's; standard input and error are closed.
// Returns the exit code; 0 when the program could not be started, -1 when it crashed.
// `showWindow` is accepted for callers that pass a window show code; programs here open their
// own windows as they like.
int RunProgramAndWait(const QString& commandLine, const QString& workingFolder = {},
                      int showWindow = 1, QIODevice* standardOutput = nullptr);

// The system's folder for temporary files, ending with a separator, at most 255 characters.
QString GetTempDirectory();

// 1-based position of `sub` in `text` at or after `start`; 0 when there is none.
int PosFrom(const QString& sub, const QString& text, int start);

// Deletes a file, or a folder with everything in it, without asking; false when it failed or
// the path does not exist.
bool DeletePath(const QString& path);

// Opens a file or an address with the program the desktop associates with it.
void ShellOpen(const QString& pathOrAddress);

// Replaces what ShellOpen does (tests record instead of starting programs); returns the one
// replaced.
using ShellOpener = std::function<void(const QString& pathOrAddress)>;
ShellOpener setShellOpener(ShellOpener opener);

} // namespace qz::common
