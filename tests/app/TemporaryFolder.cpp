/*
 * Each object makes its own folder under the user's temporary directory and removes it, with the
 * files in it, when it is destroyed. Cleanup takes its names from Files(), which does not descend
 * into subfolders, so tests should keep their files directly in the folder.
 */
#include "tests/app/TemporaryFolder.h"

#include <windows.h>

#include <fstream>
#include <iterator>

TemporaryFolder::TemporaryFolder()
{
    static unsigned long count = 0;
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    // The process id separates test programs running at once, the counter separates folders within
    // one: process 4120 gets names ending in 4120-1, then 4120-2.
    m_path.Format("%stabulon-test-%lu-%lu", base, ::GetCurrentProcessId(), ++count);
    ::CreateDirectoryA(m_path, nullptr);
}

TemporaryFolder::~TemporaryFolder()
{
    for (const std::string& name : Files())
    {
        ::SetFileAttributesA(PathOf(name.c_str()), FILE_ATTRIBUTE_NORMAL); // read-only files too
        ::DeleteFileA(PathOf(name.c_str()));
    }
    ::RemoveDirectoryA(m_path);
}

std::vector<std::string> TemporaryFolder::Files() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(m_path + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        // This also drops the "." and ".." entries.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

std::string ReadAll(const char* path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteAll(const char* path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}
