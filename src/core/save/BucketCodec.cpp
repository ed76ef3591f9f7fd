/*
 * Converts a bucket's value table to and from the text of its storage entry. Encode dumps the
 * table as JSON, compresses it with GZip, turns that into Base64 and wraps it in a small JSON
 * document; Decode undoes these steps in reverse. Decode also reads a bare JSON table and a
 * wrapper marked as uncompressed. Each failing step puts its reason in the error text, which
 * LoadFromDisk logs.
 */
#include "BucketCodec.h"

#include "SaveJson.h"

#include "core/utils/Base64.h"
#include "core/utils/GZip.h"
#include "platform/app/Log.h"

namespace VXCore::SaveData
{
namespace
{
using Json = nlohmann::json;

Json TableToJson(const ValueTable& table)
{
    Json object = Json::object();
    for (const auto& [key, value] : table)
    {
        object[key] = value;
    }
    return object;
}

// Takes the document by value so the values can be moved into the table; `what` opens the error
// message.
bool TableFromJson(Json document, ValueTable& table, std::string& error, const char* what)
{
    if (!document.is_object())
    {
        error = std::string(what) + " is not a JSON table";
        return false;
    }
    for (auto& [key, value] : document.items())
    {
        // emplace doesn't replace keys already in the table, so this relies on Decode having
        // cleared it first.
        table.emplace(key, std::move(value));
    }
    return true;
}

bool DecodeCompressedData(const Json& data, ValueTable& table, std::string& error)
{
    if (!data.is_string())
    {
        error = "\"data\" is not text";
        return false;
    }
    std::string compressed;
    if (!Utils::Base64::Decode(data.get_ref<const std::string&>(), compressed))
    {
        error = "\"data\" is not valid Base64";
        return false;
    }
    std::string text;
    std::string gzipError;
    // The size limit keeps a small compressed entry from expanding without bound in memory.
    if (!Utils::GZip::Decompress(compressed, BucketCodec::MAX_DECOMPRESSED_BYTES, text, gzipError))
    {
        error = "\"data\" is not a readable GZip stream: " + gzipError;
        return false;
    }
    std::string jsonError;
    std::optional<Json> parsed = SaveJson::Parse(text, jsonError);
    if (!parsed)
    {
        error = "the decompressed data is not valid JSON: " + jsonError;
        return false;
    }
    return TableFromJson(std::move(*parsed), table, error, "the decompressed data");
}

// An entry that says it is not compressed carries the table's JSON text, or the table itself, in "data".
bool DecodePlainData(const Json& data, ValueTable& table, std::string& error)
{
    if (data.is_string())
    {
        std::string jsonError;
        std::optional<Json> parsed = SaveJson::Parse(data.get_ref<const std::string&>(), jsonError);
        if (!parsed)
        {
            error = "\"data\" is not valid JSON: " + jsonError;
            return false;
        }
        return TableFromJson(std::move(*parsed), table, error, "\"data\"");
    }
    // `data` is const and still part of the caller's document, so the table is copied here instead
    // of moved.
    return TableFromJson(data, table, error, "\"data\"");
}
} // namespace

std::string BucketCodec::EncodeUncompressed(const ValueTable& table)
{
    return SaveJson::Dump(TableToJson(table));
}

std::string BucketCodec::Encode(const ValueTable& table)
{
    const std::string text = EncodeUncompressed(table);
    std::string compressed;
    std::string error;
    if (!Utils::GZip::Compress(text, compressed, error))
    {
        platform::Log::Error("Save data could not be compressed (" + error + "); it is stored uncompressed");
        // The bare table text is still loadable: without a "compressed" field, Decode takes the
        // entry itself as the table.
        return text;
    }
    // ordered_json keeps insertion order, so the fields are written as version, compressed, data.
    nlohmann::ordered_json document;
    document["version"] = VERSION;
    document["compressed"] = true;
    document["data"] = Utils::Base64::Encode(compressed);
    return document.dump();
}

bool BucketCodec::Decode(std::string_view entry, ValueTable& table, std::string& error)
{
    table.clear();
    if (entry.empty())
    {
        // An empty entry counts as an empty table, not an error, so LoadFromDisk makes no backup
        // of it.
        return true;
    }
    std::string jsonError;
    std::optional<Json> document = SaveJson::Parse(entry, jsonError);
    if (!document)
    {
        error = "the entry is not valid JSON: " + jsonError;
        return false;
    }
    if (!document->is_object())
    {
        error = "the entry is not a JSON table";
        return false;
    }

    bool decoded = false;
    const auto compressed = document->find("compressed");
    // The "compressed" field selects the format: absent means a bare table, true means Base64 over
    // GZip, false means plain JSON. Any other type is an error.
    if (compressed == document->end())
    {
        decoded = TableFromJson(std::move(*document), table, error, "the entry");
    }
    else if (!compressed->is_boolean())
    {
        error = "\"compressed\" is neither true nor false";
    }
    else
    {
        const auto data = document->find("data");
        if (data == document->end())
        {
            error = "\"data\" is missing";
        }
        else
        {
            decoded = compressed->get<bool>() ? DecodeCompressedData(*data, table, error)
                                              : DecodePlainData(*data, table, error);
        }
    }
    if (!decoded)
    {
        // On failure the caller gets an empty table together with the error text.
        table.clear();
    }
    return decoded;
}
} // namespace VXCore::SaveData
