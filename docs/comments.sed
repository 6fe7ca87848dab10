# Reads the headers' own comments as the reference's text: the comment at the top of a
# header describes its class when it starts with the class's name ("CGRZReportRow: ..."),
# else the file; a comment line above a declaration documents it, and a comment after a
# declaration on its line documents that declaration.
# A backslash or a <placeholder> in a comment (a registry path) is text, not markup.
/^[[:space:]]*\/\//{
    s|\\|\\\\|g
    s|<([a-z][a-z ]*)>|\\<\1\\>|g
}
1,/^#pragma once/{
    1{
        # (clears the flag the substitutions above set, for the test below)
        t first
        :first
        s|^// (C[A-Za-z0-9_:]+)(<[^>]*>)?: |/// \\class \1\n/// |
        t
        s|^//(.*)|/// \\file\n///\1|
        b
    }
    s|^//|///|
}
# The section headings of a class ("// Attributes", "// Operations: geometry") stay plain.
/^[[:space:]]*\/\/ (Attributes|Operations|Overridables|Implementation)([ :]|$)/b
/^#pragma once/,${
    s|^([[:space:]]*)//([[:space:]]\|$)|\1///\2|
    s|([;,])[[:space:]]*//[[:space:]]|\1 ///< |
}
