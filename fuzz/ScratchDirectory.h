// A private directory for the files a fuzz target hands to code that only
// works on files. It lies in the folder that ZENTRIK_FUZZ_SCRATCH names, else
// in memory (/dev/shm) where the system has that, since every input is
// written and read back, else in TMPDIR or /tmp. It is removed with its
// contents when the target ends normally.
#pragma once

#include <string>
#include <string_view>

class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const;

    // Replaces the named file's content. Both abort when the file cannot be
    // written or read, since every later check would be about the wrong
    // bytes.
    void WriteFile(std::string_view name, std::string_view content) const;
    std::string ReadFile(std::string_view name) const;

  private:
    std::string path_;
};
