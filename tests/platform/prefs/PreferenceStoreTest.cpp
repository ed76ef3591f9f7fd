/*
 * Checks the preference store in memory and on disk: typed entries, saving and reopening, and
 * recovery from interrupted writes and damaged files. Changes stay in memory until Save, which
 * goes through a temporary file that is renamed over the real one. A file that cannot be read is
 * moved aside under a numbered name, after which the store starts without entries and can be saved
 * again. Tests that look at the disk use their own temporary directory and read back through a
 * second store, so what they see has come from the file.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/app/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/ScopedTempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::AtomicFile;
using platform::PreferenceStore;
using platform::PreferenceType;

namespace
{
std::filesystem::path PrefsFile(const ScopedTempDirectory& dir)
{
    return dir.Path() / PreferenceStore::FILE_NAME;
}

// Numbering starts at 1 and goes up with each further damaged file in the same directory.
std::filesystem::path SetAsidePath(const ScopedTempDirectory& dir, int n)
{
    return dir.Path() / ("prefs.json.corrupt-" + std::to_string(n));
}
} // namespace

TEST(PreferenceStore, TypedEntriesSurviveSaveAndReopen)
{
    ScopedTempDirectory dir;
    {
        // This store ends with the inner scope, so the values checked later can only come from the
        // file.
        PreferenceStore store(dir.Path());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("negativeZero", -0.0f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("infinity", -std::numeric_limits<float>::infinity());
        // The quotes and the line break need escaping in JSON, and the last two bytes are one
        // UTF-8 character that must come back unchanged.
        store.SetString("text", "say \"hi\"\n\xC3\xA9");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }

    PreferenceStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened.GetFloat("tenth"), 0.1f);
    // -0.0f == 0.0f is true, so comparing values would not notice a lost sign; NaN in turn never
    // equals itself and needs isnan.
    EXPECT_TRUE(std::signbit(reopened.GetFloat("negativeZero")));
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(reopened.GetFloat("infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetString("text"), "say \"hi\"\n\xC3\xA9");
    EXPECT_EQ(reopened.GetType("empty"), PreferenceType::String);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(PrefsFile(dir))));
}

TEST(PreferenceStore, ReadOfAnotherTypeOrMissingKeyGivesTheDefault)
{
    PreferenceStore store;
    store.SetInt("k", 5);
    // Values are not converted between types: the int 5 does not read as 5.0f, and the caller's
    // default is returned instead.
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetInt("missing", 7), 7);

    // Setting a key again replaces its type along with its value, so the former int is gone.
    store.SetString("k", "now text");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetType("k"), PreferenceType::String);
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllRemoveEntries)
{
    PreferenceStore store;
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.DeleteKey("a");
    // Deleting a key that does not exist does nothing, and the other entries stay.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

TEST(PreferenceStore, ChangesAreOnDiskOnlyAfterSave)
{
    ScopedTempDirectory dir;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        // Destroying the store does not save it, so this entry is lost on purpose.
        store.SetInt("unsaved", 2);
    }
    PreferenceStore reopened(dir.Path());
    EXPECT_TRUE(reopened.HasKey("saved"));
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST(PreferenceStore, CrashBetweenTemporaryWriteAndRenameKeepsThePreviousStore)
{
    struct Case
    {
        const char* name;
        bool truncated;
    };
    for (const Case& c : {Case{"complete temporary file", false}, Case{"half-written temporary file", true}})
    {
        SCOPED_TRACE(c.name);
        ScopedTempDirectory dir;
        {
            PreferenceStore store(dir.Path());
            store.SetInt("level", 1);
            ASSERT_TRUE(store.Save());

            // The process dies right before the rename: only the temporary file holds the new state.
            store.SetInt("level", 2);
            // Serialize and WriteTemporary are called directly to stop halfway through a save: the
            // real file still says level 1, the temporary one level 2.
            std::string contents = store.Serialize();
            if (c.truncated)
            {
                contents.resize(contents.size() / 2);
            }
            std::string error;
            ASSERT_TRUE(AtomicFile::WriteTemporary(PrefsFile(dir), contents, error)) << error;
        }

        // Opened in a separate call, not through the constructor, because the result of Open is
        // part of the check.
        PreferenceStore restarted;
        EXPECT_TRUE(restarted.Open(dir.Path()));
        EXPECT_EQ(restarted.GetInt("level"), 1);
        // A leftover temporary file does not count as damage, so nothing is set aside, and even a
        // complete one is not taken over.
        EXPECT_FALSE(std::filesystem::exists(SetAsidePath(dir, 1)));

        // The leftover file must not get in the way of the next save, which has to replace it and
        // rename it as usual.
        restarted.SetInt("level", 3);
        ASSERT_TRUE(restarted.Save());
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("level"), 3);
        EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(PrefsFile(dir))));
    }
}

TEST(PreferenceStore, UnreadableStoreIsSetAsideAndTheGameStartsEmpty)
{
    struct Case
    {
        const char* name;
        std::string contents;
    };
    // Covers text that is not JSON, JSON of the wrong shape, and entries whose value does not fit
    // their type. The explicit length of 5 is needed because the bytes contain a zero, where a
    // plain literal would end. 4294967296 is 2 to the power 32, one more than 32 bits can hold.
    // The 100,000 nested lists would exhaust the stack of a parser that calls itself for each
    // level.
    const Case cases[] = {
        {"empty file", ""},
        {"binary garbage", std::string("\x1f\x8b\x00\xff\xfe", 5)},
        {"truncated JSON", R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": "int", "val)"},
        {"not an object", "[1, 2, 3]"},
        {"foreign format", R"({"format": "other", "version": 1, "entries": {}})"},
        {"newer version", R"({"format": "pinflow-prefs", "version": 2, "entries": {}})"},
        {"integer out of range",
         R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": "int", "value": 4294967296}}})"},
        {"unknown entry type",
         R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": "blob", "value": 1}}})"},
        {"string entry holding a number",
         R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": "string", "value": 1}}})"},
        {"entry type that is not text",
         R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": 1, "value": 1}}})"},
        {"float entry holding a list",
         R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": "float", "value": [1]}}})"},
        {"format that is not text", R"({"format": 7, "version": 1, "entries": {}})"},
        {"value nested 100,000 deep",
         R"({"format": "pinflow-prefs", "version": 1, "entries": {"a": {"type": "int", "value": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}}}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTempDirectory dir;
        ScopedTempDirectory::WriteFile(PrefsFile(dir), c.contents);

        // The sink is attached only around Open, and RemoveSink gets the same shared pointer that
        // was added.
        auto capture = std::make_shared<platform::CaptureLogSink>();
        platform::Log::AddSink(capture);
        PreferenceStore store;
        EXPECT_FALSE(store.Open(dir.Path()));
        platform::Log::RemoveSink(capture);
        EXPECT_TRUE(capture->Contains("could not be read")) << "the log says why the store is empty";
        EXPECT_TRUE(capture->Contains("prefs.json.corrupt-1"));
        // One bad entry discards the whole file; no entry is picked out of a damaged store.
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(std::filesystem::exists(SetAsidePath(dir, 1)));
        // The damaged file is kept byte for byte, so its contents can still be looked at or
        // rescued.
        EXPECT_EQ(ScopedTempDirectory::ReadFile(SetAsidePath(dir, 1)), c.contents);

        // With the damaged file out of the way, the same store object must be able to save to the
        // usual name.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("fresh"), 1);
    }
}

TEST(PreferenceStore, EarlierSetAsideFilesAreNeverOverwritten)
{
    ScopedTempDirectory dir;
    ScopedTempDirectory::WriteFile(PrefsFile(dir), "first damage");
    // The constructor opens the store, which moves the first damaged file to number 1 and frees
    // the name for the second. The Open below then finds number 1 taken and uses number 2.
    PreferenceStore store(dir.Path());
    ScopedTempDirectory::WriteFile(PrefsFile(dir), "second damage");
    store.Open(dir.Path());

    EXPECT_EQ(ScopedTempDirectory::ReadFile(SetAsidePath(dir, 1)), "first damage");
    EXPECT_EQ(ScopedTempDirectory::ReadFile(SetAsidePath(dir, 2)), "second damage");
}

TEST(PreferenceStore, SaveWithoutDataDirectoryFails)
{
    PreferenceStore store;
    store.SetInt("a", 1);
    // A store made without a directory has nowhere to write. The failed save leaves its entries
    // usable in memory.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferenceStore, SaveCreatesMissingDataDirectory)
{
    ScopedTempDirectory dir;
    // Neither level exists yet, so both must be created, not just the last one.
    const std::filesystem::path nested = dir.Path() / "a" / "b";
    PreferenceStore store(nested);
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetString("k"), "v");
}

TEST(PreferenceStore, WhatSerializeWritesReadsBackAsTheSameStore)
{
    PreferenceStore store;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one negated int literal.
    store.SetInt("level", -2147483647 - 1);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("huge", -std::numeric_limits<float>::infinity());
    store.SetString("name", "Ünïcode \"quoted\"");
    EXPECT_TRUE(store.HasUnsavedChanges());
    PreferenceStore reread;
    std::string error;
    ASSERT_TRUE(reread.Deserialize(store.Serialize(), error)) << error;
    // Comparing the texts covers the NaN entry too, which would not equal itself as a float. It
    // relies on equal entries being written in the same order.
    EXPECT_EQ(reread.Serialize(), store.Serialize());
    // Entries read from text count as saved, unlike those put in through the setters.
    EXPECT_FALSE(reread.HasUnsavedChanges());
    EXPECT_FALSE(reread.Deserialize("{", error));
    EXPECT_EQ(reread.GetInt("level"), -2147483647 - 1) << "a refused text leaves the entries as they were";
}
