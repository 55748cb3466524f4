/*
 * Opens a book from the data folder or from memory, parses its header once, and cuts single pages
 * into tokens on request. Both OpenBook overloads load the bytes into bookFile and finish in
 * ReadHeader, which fills the header that the accessors and GetPageTokens rely on. Splitting the
 * page text into tokens is left to TextFile.
 */
#include "classic_data/text/BookFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/tables/TableHelpers.h"
#include "utility/KMRandom.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

// A name of the wrong form is refused before anything is loaded, so a book that is already open
// stays as it was.
bool BookFile::OpenBook(const std::filesystem::path& vessa2, const std::string& name, FileUsage fileUsage,
                        bool readOnly)
{
    if (!TextCase::StartsWithIgnoreCase(name, "BOK") || !TextCase::EndsWithIgnoreCase(name, ".TXT"))
        return false;
    // The folder may be named "books" in any letter case; the book's own
    // name is resolved when the file is opened.
    const auto folder = CaseFreeNames::Find(vessa2, "books").value_or(vessa2 / "books");
    if (!bookFile.Load((folder / name).string(), fileUsage, readOnly))
        return false;
    return ReadHeader(name, false, true);
}

bool BookFile::OpenBook(std::vector<uint8_t> data, const std::string& name)
{
    bookFile.Load(std::move(data), name);
    return ReadHeader(name, true, TextCase::StartsWithIgnoreCase(name, "BOK"));
}

// Reads the fields strictly in file order. When the data end early it logs and returns false, and
// the fields read so far stay in the header. The modded flag only changes the wording of that log
// message.
bool BookFile::ReadHeader(const std::string& name, bool modded, bool randomPrice)
{
    // Updated after each successful read, so in the error message it names the last piece that
    // arrived, not the one that failed.
    progress = "not even the Title";
    header = {};
    auto reader = bookFile.GetReader(0);
    if (!reader)
        return false;
    try
    {
        header.Title = FileProxy::ReadCString(*reader, 64);
        progress = "the Book's Title";
        header.Author = FileProxy::ReadCString(*reader, 64);
        progress = "the Book's Author";
        header.IsNaughty = FileProxy::ReadCString(*reader, 8) == "naughty";
        progress = "the Book's Naughty flag";
        header.NullValues.resize(88);
        reader->ReadExact(header.NullValues.data(), header.NullValues.size());
        progress = "the Book's Null Values";
        header.Price = reader->ReadUInt32();
        progress = "the Book's Price";
        header.Unknown1 = reader->ReadUInt16();
        progress = "the Book's Unknown1";
        header.Unknown2 = reader->ReadUInt16();
        progress = "the Book's Unknown2";
        header.Unknown3 = reader->ReadUInt16();
        progress = "the Book's Unknown3";
        header.PageCount = reader->ReadUInt16();
        progress = "the Book's Page Count";
        header.PageOffsets.assign(header.PageCount, 0);
        for (uint16_t i = 0; i < header.PageCount; ++i)
        {
            header.PageOffsets[i] = reader->ReadUInt32();
            progress = fmt::format("the Book's Page Offsets: Loop {0} of {1}", i, header.PageCount);
        }
        progress.clear();
    }
    catch (const EndOfStreamError& error)
    {
        Log::Error(fmt::format("{0}{1}.\nThe last piece of data that was successfully read was {2}.\n{3}",
                               modded ? "EndOfStreamException encountered for modded book "
                                      : "EndOfStreamException encountered for book ",
                               name, progress, error.what()));
        return false;
    }

    if (randomPrice)
    {
        // One book always gets the same price: the classic generator is seeded
        // with the file's first four bytes and draws once.
        reader->SetPosition(0);
        KMRandom::SetSeed(reader->ReadUInt32());
        header.Price = static_cast<uint32_t>(KMRandom::random_range_inclusive(300, 800));
    }
    return true;
}

std::vector<TextFile::Token> BookFile::GetPageTokens(int32_t page) const
{
    if (page < 0 || page >= header.PageCount)
        throw std::out_of_range("BookFile: Invalid page index.");
    const auto bytes = bookFile.GetBytes();
    const uint32_t offset = header.PageOffsets[page];
    // Page offsets count from the start of the file. One that points past the end gives an empty
    // page, not an exception.
    if (!bytes || offset >= bytes->size())
        return {};
    // A named variable is needed because the span form of ReadTokens takes the position by
    // reference; its final value is not used here.
    int32_t position = static_cast<int32_t>(offset);
    auto tokens = TextFile::ReadTokens(std::span<const uint8_t>(*bytes), position, TextFile::Formatting::EndOfPage);
    return tokens ? std::move(*tokens) : std::vector<TextFile::Token>{};
}

std::string BookFile::messageToBookFilename(int32_t message)
{
    // Message 300 is 0x12C, whose low byte is 44, so it gives "BOK00044.TXT".
    return fmt::format("BOK{0:05}.TXT", message & 0xFF);
}

} // namespace km
