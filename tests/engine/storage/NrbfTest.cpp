/*
 * Checks Read and Write for the MS-NRBF format against bytes built by hand. Read fills a Document,
 * which keeps objects and libraries under their ids; Write turns one back into bytes. Both explain
 * a refusal in `problem`, Read by returning false and Write by returning an empty text. Tests of
 * good files compare whole byte strings or whole documents, so a change in record choice, ids or
 * order shows up; the rest feed in cut or damaged data and check the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NrbfBytes.h"
#include "engine/storage/Nrbf.h"

using namespace engine::nrbf;
using testing_support::NrbfBytes;

namespace {

// A class "Pair" of library 2 with an Int32 "n" and a String "s".
NrbfBytes PairRecord(std::int32_t n, std::string_view s) {
    NrbfBytes b;
    // Record type 5 is a class that belongs to a library: object id 1, the class name, the number
    // of members, then their names.
    b.Header().Library(2, "Lib").U8(5).I32(1).Text("Pair").I32(2).Text("n").Text("s");
    // The type codes of all members come first, 0 for a primitive and 1 for a string. The extra
    // details follow: 8 (Int32) for "n", nothing for "s". The final 2 is the library's id.
    b.U8(0).U8(1).U8(8).I32(2);
    b.I32(n).String(3, s);
    // There is no closing record yet; callers add End() themselves.
    return b;
}

TEST(NrbfTest, ReadsAClassWithAPrimitiveAndAStringAndWritesTheSameBytes) {
    const std::string bytes = PairRecord(-7, "héllo").End().s;
    Document doc;
    std::string problem;
    ASSERT_TRUE(Read(bytes, doc, problem)) << problem;
    const ClassObject* root = doc.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Pair");
    EXPECT_EQ(doc.libraries.at(root->library), "Lib");
    ASSERT_EQ(root->members.size(), 2u);
    EXPECT_EQ(root->members[0].value.AsInt32(), -7);
    ASSERT_EQ(root->members[1].value.kind, Value::Kind::Reference);
    // The string stood inline in the class record, but the document stores it as an object of its
    // own, under id 3.
    EXPECT_EQ(*doc.String(root->members[1].value.id), "héllo");

    EXPECT_EQ(Write(doc, problem), bytes);
    EXPECT_TRUE(problem.empty());
}

TEST(NrbfTest, ObjectsReferredToAreWrittenAfterTheRootInTheOrderTheyAreFirstUsed) {
    // Root 1 refers to a system class 5 and then to a string array 4; the array holds one
    // string inline, a reference back to the root's string, and a run of three nulls.
    Document doc;
    // The ids are deliberately out of step with the order of use: the root uses 3, then 5, then 4,
    // and 6 appears only inside 4. A writer going by id would put 4 before 5.
    doc.libraries[2] = "Lib";
    ClassObject root{"Root", 2, {}};
    root.members.push_back({"s", BinaryType::String, Primitive::Null, {}, 0, Value::Ref(3)});
    root.members.push_back({"list", BinaryType::SystemClass, Primitive::Null, "Sys", 0, Value::Ref(5)});
    root.members.push_back({"items", BinaryType::StringArray, Primitive::Null, {}, 0, Value::Ref(4)});
    doc.objects[1] = root;
    doc.objects[3] = std::string("a");
    doc.objects[6] = std::string("b");
    doc.objects[4] = StringArray{{Value::Ref(6), Value::Ref(3), Value::Null(), Value::Null(), Value::Null()}};
    // Library 0 marks a class without a library, which is written as record type 4 and not 5.
    ClassObject sys{"Sys", 0, {}};
    sys.members.push_back({"x", BinaryType::Primitive, Primitive::Single, {}, 0, Value::Single(0.5f)});
    doc.objects[5] = sys;

    NrbfBytes want;
    want.Header().Library(2, "Lib").U8(5).I32(1).Text("Root").I32(3).Text("s").Text("list").Text("items");
    // Codes 1, 3 and 6 mean string, system class and string array. Only the system class carries a
    // detail, its name; the library id closes the list.
    want.U8(1).U8(3).U8(6).Text("Sys").I32(2);
    // The string is written in place, while the other two members get only a reference (type 9)
    // and their objects follow after the root.
    want.String(3, "a").U8(9).I32(5).U8(9).I32(4);
    // A record of type 4 ends its member types without a library id; 11 is the primitive code for
    // Single.
    want.U8(4).I32(5).Text("Sys").I32(1).Text("x").U8(0).U8(11).F32(0.5f);
    // The five elements take three records: "b" inline because it is first used here, a reference
    // to string 3, which is already written, and one run (type 13) covering three nulls.
    want.U8(17).I32(4).I32(5).String(6, "b").U8(9).I32(3).U8(13).U8(3);
    want.End();
    std::string problem;
    EXPECT_EQ(Write(doc, problem), want.s) << problem;

    Document back;
    ASSERT_TRUE(Read(want.s, back, problem)) << problem;
    // Equality includes the ids, so reading must keep the numbers found in the file.
    EXPECT_EQ(back, doc);
}

TEST(NrbfTest, NullRunsTakeTheShortestRecord) {
    struct Case {
        std::size_t nulls;
        std::string tail;  // the bytes after the array's length
    };
    // A lone null is one byte, type 10. Type 13 holds its count in one byte and so reaches 255;
    // from 256 on, type 14 with a four-byte count is needed.
    const Case cases[] = {
        {1, NrbfBytes().U8(10).s},
        {2, NrbfBytes().U8(13).U8(2).s},
        {255, NrbfBytes().U8(13).U8(255).s},
        {256, NrbfBytes().U8(14).I32(256).s},
    };
    for (const Case& c : cases) {
        Document doc;
        // A default Value is a null, so this is an array of nothing but nulls.
        doc.objects[1] = StringArray{std::vector<Value>(c.nulls)};
        std::string problem;
        const std::string bytes = Write(doc, problem);
        const std::string want =
            NrbfBytes().Header().U8(17).I32(1).I32(static_cast<std::int32_t>(c.nulls)).s + c.tail + NrbfBytes().End().s;
        EXPECT_EQ(bytes, want) << c.nulls;
        Document back;
        ASSERT_TRUE(Read(bytes, back, problem)) << problem;
        EXPECT_EQ(back, doc);
    }
}

TEST(NrbfTest, ALaterObjectOfAKnownClassReusesItsMembers) {
    // Root 1 (class "P", one Int32 member "v") refers to 4, another "P" written by metadata id.
    NrbfBytes b;
    b.Header().Library(2, "Lib").U8(5).I32(1).Text("P").I32(2).Text("v").Text("next");
    // Code 4 is a class of a library, so "next" carries a class name and a library id, "P" and 2.
    // The last 2 is the library of the class being described.
    b.U8(0).U8(4).U8(8).Text("P").I32(2).I32(2);
    b.I32(10).U8(9).I32(4);
    // Record type 1 gives the new object's id, 4, and then the id of an object whose class it
    // shares, 1. No names or types are repeated, only the values: 20 for "v" and a null for
    // "next".
    b.U8(1).I32(4).I32(1).I32(20).U8(10);
    b.End();
    Document doc;
    std::string problem;
    ASSERT_TRUE(Read(b.s, doc, problem)) << problem;
    const ClassObject* later = doc.Class(4);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->name, "P");
    EXPECT_EQ(later->members[0].value.AsInt32(), 20);
    EXPECT_EQ(later->members[1].value.kind, Value::Kind::Null);
}

TEST(NrbfTest, EveryCutOfAGoodFileIsRefusedAsShort) {
    const std::string bytes = PairRecord(3, "level").End().s;
    // Runs from the empty file to one lacking only its last byte, the closing record.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Document doc;
        std::string problem;
        EXPECT_FALSE(Read(bytes.substr(0, n), doc, problem)) << n;
        // A cut after a length leaves it pointing past the end.
        EXPECT_TRUE(problem == "is truncated" || problem.rfind("has a text of ", 0) == 0 ||
                    problem.rfind("has a member count of ", 0) == 0)
            << n << ": " << problem;
    }
}

TEST(NrbfTest, DamagedFilesAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    const std::string good = PairRecord(1, "x").End().s;
    NrbfBytes deep = NrbfBytes().Header().Library(2, "L");
    // Each object's only member has type 2, any object, and the next class record stands right
    // where its value belongs, so the objects nest inline. The loop goes two past MaxDepth, and
    // the null after it ends the innermost one.
    for (int i = 1; i <= MaxDepth + 2; ++i) deep.U8(5).I32(i).Text("N").I32(1).Text("c").U8(2).I32(2);
    deep.U8(10).End();
    // The text lengths test both sides of a bound: FF FF FF 7F is four groups of seven set bits,
    // 268435455, a legal number but longer than the file, while a fifth group goes past 31 bits.
    // Likewise 1000 members is under the limit of 1024 and is refused only because the file is too
    // short to hold them.
    const Case cases[] = {
        {"trailing bytes", good + "\x01\x02", "has 2 bytes after its end"},
        {"no header", NrbfBytes().Library(2, "L").End().s, "does not start with a serialization header"},
        {"another version", NrbfBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().s,
         "is of format version 2.0, not 1.0"},
        {"a text longer than the file", NrbfBytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).s,
         "has a text of 268435455 bytes, longer than the rest of the file"},
        {"a text length past 31 bits",
         NrbfBytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).s,
         "has a text length that is not a 31-bit number"},
        {"an absurd member count", NrbfBytes().Header().Library(2, "L").U8(5).I32(1).Text("C").I32(0x7FFFFFFF).s,
         "has a member count of 2147483647, above the limit of 1024"},
        {"a member count past the end", NrbfBytes().Header().Library(2, "L").U8(5).I32(1).Text("C").I32(1000).s,
         "has a member count of 1000, longer than the file"},
        {"a negative array length", NrbfBytes().Header().U8(17).I32(1).I32(-1).s, "has a negative array length"},
        {"an absurd array length", NrbfBytes().Header().U8(17).I32(1).I32(1 << 30).s,
         "has an array length of 1073741824, above the limit of 65536"},
        {"a run of nulls past its array", NrbfBytes().Header().U8(17).I32(1).I32(2).U8(14).I32(1 << 30).End().s,
         "has a run of 1073741824 nulls that does not fit its array"},
        {"an empty run of nulls", NrbfBytes().Header().U8(17).I32(1).I32(2).U8(13).U8(0).End().s,
         "has a run of 0 nulls that does not fit its array"},
        {"an unknown record", NrbfBytes().Header().U8(42).s, "has an unsupported record (type 42)"},
        {"a library it does not hold", NrbfBytes().Header().U8(5).I32(1).Text("C").I32(0).I32(7).End().s,
         "refers to library 7, which it does not hold"},
        {"a reference to nothing",
         NrbfBytes().Header().Library(2, "L").U8(5).I32(1).Text("C").I32(1).Text("o").U8(2).I32(2).U8(9).I32(9).End().s,
         "refers to object 9, which it does not hold"},
        {"two objects with one id", NrbfBytes().Header().String(1, "a").String(1, "b").End().s,
         "has two objects with id 1"},
        {"no root", NrbfBytes().Header(5).String(1, "a").End().s, "has no root object"},
        {"a text that is not UTF-8", NrbfBytes().Header().String(1, "\xC3\x28").End().s,
         "has a text that is not UTF-8"},
        {"an unknown member type", NrbfBytes().Header().Library(2, "L").U8(5).I32(1).Text("C").I32(1).Text("m").U8(9).s,
         "has an unknown member type 9"},
        {"a primitive it cannot read",
         NrbfBytes().Header().Library(2, "L").U8(5).I32(1).Text("C").I32(1).Text("m").U8(0).U8(5).I32(2).U8(0).s,
         "has a value of an unsupported primitive type 5"},
        {"a message end where a value belongs",
         NrbfBytes().Header().Library(2, "L").U8(5).I32(1).Text("C").I32(1).Text("m").U8(2).I32(2).End().s,
         "has a record of type 11 where a value belongs"},
        {"nesting without end", deep.s, "nests deeper than 32 objects"},
    };
    for (const Case& c : cases) {
        Document doc;
        std::string problem;
        EXPECT_FALSE(Read(c.bytes, doc, problem)) << c.what;
        // The whole message is compared, so changing a wording, a limit or the order of the checks
        // in the reader means changing this table.
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

TEST(NrbfTest, WritingRefusesADocumentThatRefersToWhatItDoesNotHold) {
    Document doc;
    ClassObject root{"C", 2, {}};
    doc.objects[1] = root;
    std::string problem;
    // The class names library 2 before the document has one; the result is an empty text, not the
    // bytes written so far.
    EXPECT_EQ(Write(doc, problem), "");
    EXPECT_EQ(problem, "refers to library 2, which it does not hold");

    doc.libraries[2] = "L";
    root.members.push_back({"o", BinaryType::Object, Primitive::Null, {}, 0, Value::Ref(8)});
    // The document holds its own copy of the root, so the member added above only counts once it
    // is stored again.
    doc.objects[1] = root;
    EXPECT_EQ(Write(doc, problem), "");
    // `problem` still held the library message before this call, so Write has to replace it and
    // not append.
    EXPECT_EQ(problem, "refers to object 8, which it does not hold");
}

}  // namespace
