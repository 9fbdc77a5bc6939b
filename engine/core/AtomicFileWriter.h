#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Replaces one file of a folder so that a reader, or a crash at any moment, sees either the old
// text or the new one whole: a temporary file of a name no other writer uses, fsync, rename,
// fsync of the folder. Temporary files are named <file>.tmp-<pid>-<count>.
class AtomicFileWriter {
public:
    AtomicFileWriter(std::filesystem::path folder, std::string fileName);

    // Returns the error ("cannot write <file>: ..."), or an empty string once `text` has
    // replaced the file. The folder is created when missing. A write that succeeds allocates
    // nothing once one has been made, so a store may save during play.
    std::string Write(const std::string& text);
    // Removes every temporary file of this file name: only for the one writer of the folder (the
    // holder of its lock), to whom any such file is one a writer that died left.
    void RemoveLeftovers() const;

private:
    std::filesystem::path folder;
    std::string fileName;
    std::string temporaryPrefix;
    // Made once: the paths of every write.
    std::filesystem::path file;
    std::string temporaryBase;
    std::string temporaryPath;
    // Tells this process's writes apart.
    unsigned temporaryCount = 0;
};

}  // namespace Engine
