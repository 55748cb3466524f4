/*
 * Hooks the book reader and the quest journal into the game by filling in factory entries and
 * service callbacks that other systems call. Both book callbacks work on the one persistent reader
 * window, loading the book into it before any window is shown. They differ in how they report: the
 * inventory callback hands back a bool, while the shelf callback opens the window or a message
 * itself.
 */
#include "windows/services/reading/ReadingRegistration.h"

#include "engine/Log.h"
#include "scene/dungeons/DungeonServices.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/services/reading/KorvanmereBookReaderWindow.h"
#include "windows/services/reading/KorvanmereQuestJournalWindow.h"

#include <string>

namespace km {

namespace {

// Null when there is no UI root, no persistent reader, or a reader of another class, since the
// cast then fails. Both book callbacks treat null as a book that did not open.
KorvanmereBookReaderWindow* Reader()
{
    const KorvanmereUI* root = KorvanmereUI::Current();
    const std::shared_ptr<IUserInterfaceWindow> window =
        root ? root->GetPersistentWindow(UIWindowType::BookReader) : nullptr;
    return dynamic_cast<KorvanmereBookReaderWindow*>(window.get());
}

} // namespace

void ReadingRegistration::RegisterWithGame()
{
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::BookReader,
        UIWindowFactory::ClassOf<KorvanmereBookReaderWindow>("KorvanmereBookReaderWindow",
                                                             UIWindowConstructor<IUserInterfaceManager*>{}));

    UIWindowFactory::RegisterWindowClass(
        UIWindowType::QuestJournal,
        UIWindowFactory::ClassOf<KorvanmereQuestJournalWindow>("KorvanmereQuestJournalWindow",
                                                               UIWindowConstructor<IUserInterfaceManager*>{}));
    // A journal of another class (a mod's) opens as it is.
    UIServices::SetJournalDisplayMode = [](IUserInterfaceWindow& window, bool notebook) {
        if (auto* journal = dynamic_cast<KorvanmereQuestJournalWindow*>(&window))
            journal->SetDisplayMode(notebook ? JournalDisplay::Notebook : JournalDisplay::ActiveQuests);
    };

    // Only loads the book and returns whether one is open; no window is pushed here. An exception
    // while loading is logged and reported as false, so it does not reach the inventory code.
    InventoryServices::OpenBook = [](const KorvanmereCoreItem& book) {
        KorvanmereBookReaderWindow* reader = Reader();
        if (!reader)
            return false;
        try
        {
            reader->OpenBook(&book);
        }
        catch (const std::exception& error)
        {
            Log::Error(error.what());
            return false;
        }
        return reader->IsBookOpen();
    };
    // A shelf's book that does not open says so, rather than showing the last book read.
    DungeonServices::OpenBook = [](int32_t bookID) {
        KorvanmereBookReaderWindow* reader = Reader();
        if (reader)
            reader->OpenBook(bookID);
        if (reader && reader->IsBookOpen())
        {
            // Posted only once the reader holds the book. A null reader or a failed load falls
            // through to the message box, which shows the bare key when there is no text manager.
            KorvanmereUI::PostMessage(KorvanmereUIMessages::kmuiOpenBookReaderWindow);
            return;
        }
        TextManager* text = TextManager::Instance();
        KorvanmereUI::MessageBox(text ? text->GetLocalizedText("bookUnavailable", TextCollections::Internal, false)
                                      : std::string("bookUnavailable"));
    };
}

} // namespace km
