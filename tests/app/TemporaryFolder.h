// A fresh folder under the temporary folder, removed with its files (read-only ones too)
// afterwards; and whole files read and written as bytes.
#pragma once

#include "framework/core/String.h"

#include <string>
#include <vector>

class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    CString PathOf(const char* name) const { return m_path + "\\" + name; }
    // The names of the files in the folder.
    std::vector<std::string> Files() const;

private:
    CString m_path;
};

std::string ReadAll(const char* path);
void WriteAll(const char* path, const std::string& bytes);
