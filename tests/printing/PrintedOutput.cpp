/*
 * Turns a printed PostScript file into page texts, a PNG or a Picture by having gs write files and
 * reading them back. The three page functions go through RunGhostscript, which blocks until gs has
 * finished or the wait runs out, so the output is read only after it returns true. Paths are kept
 * with their "Z:" for the Windows calls and passed through substr(2) for the host side, so callers
 * must hand in paths that start with the drive.
 */
#include "tests/printing/PrintedOutput.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// A file that can't be opened gives an empty string, which lets RunGhostscript poll for a marker
// that isn't there yet. Binary mode keeps the PPM bytes unchanged.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// The folder is a host folder (under drive Z:), so gs reads the same paths without "Z:".
std::string PrintOutputFolder()
{
    std::string folder = "Z:" TABULON_PRINT_OUTPUT;
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string PrintOutputPath(const std::string& name)
{
    return PrintOutputFolder() + "/" + name;
}

bool RunGhostscript(const std::string& arguments)
{
    // A host program started from here gives no exit code to wait for: a shell runs gs
    // and leaves its result in a marker file, which is polled.
    static int runs = 0;
    // Process id and run number keep concurrent programs and successive runs apart; the delete
    // removes a leftover from an earlier process with the same id.
    std::string marker = PrintOutputPath("gs-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                         std::to_string(++runs) + ".done");
    ::DeleteFileA(marker.c_str());
    // The shell splits the arguments at spaces, so paths in them must contain none.
    std::string command = "/bin/sh -c \"/usr/bin/gs -q -dBATCH -dNOPAUSE -dSAFER " + arguments +
                          " >/dev/null 2>&1 && echo ok > " + marker.substr(2) + " || echo failed > " +
                          marker.substr(2) + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    std::string result;
    // Waits at most 600 * 50 ms, about 30 seconds. The newline shows that echo's line is complete,
    // not just that the file exists.
    for (int wait = 0; wait < 600 && result.find('\n') == std::string::npos; ++wait)
    {
        ::Sleep(50);
        result = ReadText(marker);
    }
    ::DeleteFileA(marker.c_str());
    return result == "ok\n";
}

std::vector<std::string> PrintedPageTexts(const std::string& postScript)
{
    std::string unixPostScript = postScript.substr(2);
    // gs replaces %d with the page number, counting from 1.
    std::string pattern = unixPostScript + "-page%d.txt";
    std::vector<std::string> pages;
    if (!RunGhostscript("-sDEVICE=txtwrite -sOutputFile=" + pattern + " " + unixPostScript))
        return pages;
    // Stops at the first missing number. Deleting each file once read keeps a later, shorter job
    // of the same name from picking up old pages.
    for (int page = 1;; ++page)
    {
        std::string path = postScript + "-page" + std::to_string(page) + ".txt";
        if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            break;
        pages.push_back(ReadText(path));
        ::DeleteFileA(path.c_str());
    }
    return pages;
}

bool RenderPrintedPage(const std::string& postScript, int page, const std::string& png)
{
    std::string range = " -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page);
    return RunGhostscript("-sDEVICE=png16m -r96" + range + " -sOutputFile=" + png.substr(2) + " " +
                          postScript.substr(2));
}

Picture PrintedPagePicture(const std::string& postScript, int page)
{
    std::string ppm = postScript + "-page" + std::to_string(page) + ".ppm";
    std::string range = " -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page);
    if (!RunGhostscript("-sDEVICE=ppmraw -r96" + range + " -sOutputFile=" + ppm.substr(2) + " " + postScript.substr(2)))
        return Picture(0, 0, {});
    std::string data = ReadText(ppm);
    ::DeleteFileA(ppm.c_str());
    // "P6", width, height, the largest value (255), each after white space or a comment
    // line, then one white space and the RGB bytes.
    size_t at = 0;
    // Returns the next header word and leaves `at` on the white space behind it. At the end of the
    // data it returns an empty string, which atoi turns into 0 and the check below rejects.
    auto next = [&data, &at]() {
        while (at < data.size() && (std::isspace(static_cast<unsigned char>(data[at])) || data[at] == '#'))
            at = data[at] == '#' ? std::min(data.find('\n', at), data.size()) : at + 1;
        size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
        return data.substr(start, at - start);
    };
    std::string magic = next();
    int width = std::atoi(next().c_str());
    int height = std::atoi(next().c_str());
    int largest = std::atoi(next().c_str());
    if (magic != "P6" || width <= 0 || height <= 0 || largest != 255)
        return Picture(0, 0, {});
    // Skips exactly one white space, since the following bytes may themselves look like white
    // space. With "P6\n816 1056\n255\n", `at` is 15 and the pixels start at 16.
    size_t start = at + 1;
    if (data.size() < start + static_cast<size_t>(width) * height * 3)
        return Picture(0, 0, {});
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data()) + start;
    for (DWORD& pixel : pixels)
    {
        // Red goes in the high byte, the reverse of COLORREF: bytes 255, 0, 0 give 0xFF0000.
        pixel = (DWORD(bytes[0]) << 16) | (DWORD(bytes[1]) << 8) | bytes[2];
        bytes += 3;
    }
    return Picture(width, height, std::move(pixels));
}
