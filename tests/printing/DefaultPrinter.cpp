// Every case of this suite prints or previews on the default printer. Without one, the
// platform's "Command failed." box would wait for a click until the suite times out:
// the suite fails at once instead, saying why.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
class DefaultPrinterRequired : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char name[256] = {};
        DWORD size = sizeof(name);
        ASSERT_TRUE(::GetDefaultPrinterA(name, &size))
            << "No default printer: start CUPS with the cups-pdf queue \"PDF\" as the default printer "
               "(./scripts/run-tests.sh does), then run the printing tests again.";
        HDC printer = ::CreateDCA(nullptr, name, nullptr, nullptr);
        ASSERT_TRUE(printer) << "The default printer \"" << name
                             << "\" takes no print job: is its CUPS scheduler still running?";
        ::DeleteDC(printer);
    }
};

const ::testing::Environment* const defaultPrinterRequired =
    ::testing::AddGlobalTestEnvironment(new DefaultPrinterRequired);
} // namespace
