// Reads what the printer really printed: a print job written to a PostScript file is
// turned by Ghostscript (the host's gs, started from the program) into one text file
// and one picture per page.
#pragma once

#include "tests/support/Picture.h"

#include <string>
#include <vector>

// The folder the jobs and their pages are written to, as a path of this program.
std::string PrintOutputFolder();
// A path in that folder.
std::string PrintOutputPath(const std::string& name);
// Runs gs with the arguments; FALSE when it could not be started or failed.
bool RunGhostscript(const std::string& arguments);
// The text of every page of the PostScript file, one entry per page (empty on failure).
std::vector<std::string> PrintedPageTexts(const std::string& postScript);
// Renders page `page` (from 1) of the file as a PNG at `png`; FALSE on failure.
bool RenderPrintedPage(const std::string& postScript, int page, const std::string& png);
// Page `page` (from 1) as a picture at 96 dots per inch, one pixel per logical unit of
// the report; an empty picture on failure.
Picture PrintedPagePicture(const std::string& postScript, int page);
