// Reads arbitrary bytes as a classic book and reads every page.
#include "classic_data/text/BookFile.h"
#include "engine/Log.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <exception>

// Opens the input as a book and, if that succeeds, asks for the tokens of each page.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::BookFile book;
    if (!book.OpenBook(std::vector<uint8_t>(data, data + size), "BOK00001.TXT"))
        return 0;
    for (int32_t page = 0; page < book.PageCount(); ++page)
    {
        // The try sits inside the loop, so a page that throws does not keep the later pages from
        // being read.
        try
        {
            book.GetPageTokens(page);
        }
        catch (const std::exception&)
        {
        }
    }
    return 0;
}
