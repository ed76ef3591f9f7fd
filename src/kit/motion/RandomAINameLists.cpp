/*
 * Builds the two name lists by joining fixed groups in a fixed order. Each group is a
 * function-local static, created on first use and then shared by reference, while Plain and
 * Restricted return fresh vectors that a caller may shuffle without touching the groups. Names are
 * drawn by index, so the order of the groups and of the entries within them decides who appears
 * when. Adding or removing an entry shifts everything behind it and changes the totals that the
 * header states.
 */
#include "RandomAINameLists.h"

namespace VXGameplay
{
namespace
{
using Names = std::vector<std::string>;

// These 62 names open both lists, at indices 0 to 61, so an unshuffled run starts the same way
// with either list.
const Names& MaleGivenNames()
{
    static const Names names{"Aiden",   "Alex",  "Alexander", "Andrew",  "Anthony", "Austin",  "Ben",   "Blake",
                             "Brandon", "Brian", "Caleb",     "Cameron", "Carlos",  "Charlie", "Chris", "Connor",
                             "Daniel",  "David", "Dylan",     "Eli",     "Eric",    "Ethan",   "Evan",  "Gabriel",
                             "Gavin",   "Henry", "Hunter",    "Ian",     "Isaac",   "Jack",    "Jacob", "Jake",
                             "James",   "Jason", "Jayden",    "John",    "Jordan",  "Joseph",  "Josh",  "Justin",
                             "Kevin",   "Kyle",  "Leo",       "Liam",    "Logan",   "Lucas",   "Luke",  "Mason",
                             "Matt",    "Max",   "Michael",   "Nathan",  "Noah",    "Oliver",  "Owen",  "Ryan",
                             "Sam",     "Sean",  "Tyler",     "Victor",  "Will",    "Zach"};
    return names;
}

// Takes indices 62 to 81 of the plain list. The restricted list leaves this group out because it
// is not in Latin script.
const Names& ChineseMaleNames()
{
    // The trailing space of "李军 " is part of the name as it has always been shown.
    static const Names names{"张伟", "王伟", "李伟", "刘伟", "陈伟", "杨伟", "李军 ", "王勇", "张勇", "王磊",
                             "李强", "张磊", "王强", "李磊", "张军", "王军", "王超",  "张杰", "李勇", "刘杰"};
    return names;
}

// Hiragana names, used by the plain list only. Their std::string size counts bytes, not
// characters, so it is no measure of display width.
const Names& JapaneseMaleNames()
{
    static const Names names{"はると", "りく",     "ゆうと", "そうた", "ゆいと", "みなと",
                             "ひなた", "そうすけ", "れん",   "とうま", "いつき"};
    return names;
}

// Ten Hangul names, at indices 93 to 102 of the plain list.
const Names& KoreanMaleNames()
{
    static const Names names{"민준", "지훈", "서준", "예준", "도윤", "시우", "주원", "하준", "도현", "동현"};
    return names;
}

// The order matters here beyond display: Restricted skips the first three entries by position, not
// by text. A name inserted at the front would push "Blade" back into that list.
const Names& MaleNicknames()
{
    static const Names names{"Baller", "Bird",   "Blade",  "Boomer", "Boss",    "Bullet", "Captain",  "Champ",
                             "Cobra",  "Diesel", "Dragon", "Falcon", "Ghost",   "Hawk",   "Maverick", "Ninja",
                             "Rocket", "Shadow", "Shark",  "Tank",   "Thunder", "Titan",  "Viper",    "Wiz"};
    return names;
}

// The 61 names start at index 127 in the plain list but at 83 in the restricted one, which has
// fewer entries before them.
const Names& FemaleGivenNames()
{
    static const Names names{
        "Abigail",  "Addison", "Alexis",   "Alyssa",   "Amelia", "Anna",     "Ashley",   "Aubrey",  "Audrey",
        "Ava",      "Bella",   "Brianna",  "Brooklyn", "Chloe",  "Claire",   "Ella",     "Emily",   "Emma",
        "Evelyn",   "Faith",   "Grace",    "Hailey",   "Hannah", "Harper",   "Isabella", "Jasmine", "Jessica",
        "Julia",    "Kaylee",  "Kylie",    "Lauren",   "Layla",  "Leah",     "Lily",     "Lucy",    "Madison",
        "Maya",     "Mia",     "Natalie",  "Nora",     "Olivia", "Paige",    "Penelope", "Riley",   "Ruby",
        "Samantha", "Sarah",   "Savannah", "Scarlett", "Sofia",  "Sophia",   "Stella",   "Sydney",  "Taylor",
        "Tessa",    "Valeria", "Vanessa",  "Vera",     "Violet", "Victoria", "Zoe"};
    return names;
}

// Both copies count towards the total of 255. Dropping one would leave 254 and move each later
// name up by one.
const Names& ChineseFemaleNames()
{
    // The last name appears twice, as it always has.
    static const Names names{"王芳", "王秀英", "李秀英", "李娜", "张秀英", "刘芳",  "张敏",
                             "李静", "张丽",   "王静",   "王丽", "李敏",   "张静",  "李芳",
                             "王敏", "张芳",   "刘秀英", "王娟", "王秀兰", "王秀兰"};
    return names;
}

// Eleven hiragana names, at indices 208 to 218 of the plain list.
const Names& JapaneseFemaleNames()
{
    static const Names names{"はな",   "ひまり", "ゆい", "さくら", "めい", "りん",
                             "あかり", "ゆな",   "みお", "かんな", "さな"};
    return names;
}

// The last group of the plain list that is not in Latin script, at indices 219 to 228.
const Names& KoreanFemaleNames()
{
    static const Names names{"서연", "민서", "서윤", "지우", "하은", "지민", "하윤", "채원", "수빈", "윤서"};
    return names;
}

// Used whole in both lists, unlike the male nicknames, so no position in it has a special meaning.
const Names& FemaleNicknames()
{
    static const Names names{"Blaze",    "Blueberry", "Bonbon",    "Bubbles",  "Butterfly", "Candy",
                             "Cherry",   "Cupcake",   "Daisy",     "Diamond",  "Dolly",     "Firefly",
                             "Honey",    "Jewel",     "Kitty",     "Lollipop", "Peaches",   "Pixie",
                             "Princess", "Sparkle",   "Starlight", "Sunshine", "Twister",   "Venus"};
    return names;
}

// Ends the plain list at indices 253 and 254. In the restricted list the 100 player handles still
// follow it.
const Names& ClosingNames()
{
    static const Names names{"Manuel", "Haruto"};
    return names;
}

// The commas inside "Tom," and "hey," belong to the names. Some entries are only digits or
// punctuation, such as "#$%&", so display code has to treat a name as literal text and never as a
// format string or a number.
const Names& PlayerHandles()
{
    static const Names names{"xXSniperXx", "NoobMaster",  "PRO_gamer",   "mIsTeRx",     "1337",         "007",
                             "12345",      "9999",        "2468",        "31415",       "!!!",          "???",
                             "***",        "#$%&",        "...",         "-_-",         "asdf",         "qwerty",
                             "zxcvbnm",    "jkjkjk",      "fghj",        "asdfghjkl",   "qwertyuiop",   "lkjh",
                             "x",          "Q",           "z",           "K",           "Tom,",         "hey,",
                             "DarkKnight", "sunnyday",    "Pizza4Life",  "CoolCat",     "LuckyDuck",    "TurboTed",
                             "MegaMax",    "SirLagsAlot", "EpicWin",     "GG_EZ",       "Nightowl",     "PixelPete",
                             "Blizzard99", "LOLcat",      "ShyGuy",      "iamgroot",    "FastFingers",  "RedPanda",
                             "ChillBro",   "KingKong",    "TinyTim",     "bubblegum",   "MoonWalker",   "StarDust",
                             "catlover",   "DogeFan",     "HappyFeet",   "SpeedyG",     "LordVader",    "captainObv",
                             "JellyBean",  "ZigZag",      "QuickSilver", "noname",      "Player1",      "Player2",
                             "guest123",   "user0001",    "aaaaa",       "zzz",         "Mr_Bean",      "MsPacMan",
                             "BananaMan",  "WaffleKing",  "TacoTuesday", "NachoCheese", "sk8erboi",     "Rad_Dad",
                             "MomOfThree", "GrandpaJoe",  "LilJon",      "BigBoss",     "ninja_turtle", "RoboCop",
                             "DrWho",      "OneLove",     "PeaceOut",    "YOLO",        "BRB",          "AFK",
                             "Wasd",       "HjKl",        "mashmash",    "oOoOo",       "XoXo",         "!?!?",
                             "@@@",        "404",         "8008",        "42"};
    return names;
}

// skip must not exceed the size of the group, or the start iterator would pass its end. out must
// be a different vector from group, because insert may not copy from the vector it grows. Iterator
// offsets are signed, hence the cast.
void Append(Names& out, const Names& group, size_t skip = 0)
{
    out.insert(out.end(), group.begin() + static_cast<std::ptrdiff_t>(skip), group.end());
}
} // namespace

std::vector<std::string> RandomAINameLists::Plain()
{
    Names out;
    // The groups add up to this: 62 + 20 + 11 + 10 + 24 male, 61 + 20 + 11 + 10 + 24 female and 2
    // closing names make 255. The value only saves reallocations; a wrong one would not cut the
    // list.
    out.reserve(PLAIN_COUNT);
    Append(out, MaleGivenNames());
    Append(out, ChineseMaleNames());
    Append(out, JapaneseMaleNames());
    Append(out, KoreanMaleNames());
    Append(out, MaleNicknames());
    Append(out, FemaleGivenNames());
    Append(out, ChineseFemaleNames());
    Append(out, JapaneseFemaleNames());
    Append(out, KoreanFemaleNames());
    Append(out, FemaleNicknames());
    Append(out, ClosingNames());
    return out;
}

std::vector<std::string> RandomAINameLists::Restricted()
{
    Names out;
    // Here the sum is 62 + 21 + 61 + 24 + 2 + 100 = 270, where 21 is the 24 male nicknames less
    // the three skipped.
    out.reserve(RESTRICTED_COUNT);
    Append(out, MaleGivenNames());
    // "Baller", "Bird" and "Blade" are left out of the restricted list.
    Append(out, MaleNicknames(), 3);
    Append(out, FemaleGivenNames());
    Append(out, FemaleNicknames());
    Append(out, ClosingNames());
    // Placed last, so without a shuffle the handles come up only after the 170 ordinary names.
    Append(out, PlayerHandles());
    return out;
}
} // namespace VXGameplay
