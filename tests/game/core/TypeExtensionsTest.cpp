/*
 * Checks how a dotted property path is resolved to the field whose value holds the path's last
 * component, and which component names count as array steps. The types are described by hand as a
 * graph of linked descriptions. Each path case gives a root type, a path and an "Owner.field"
 * text; the fixture looks that text up in the same graph and compares the result with the returned
 * field by address. Two smaller parts check the overload that takes a list of components and the
 * array-step test itself.
 */
#include "game/core/TypeDescription.h"
#include "game/core/TypeExtensions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Varidezeroz::Assistance::FieldDescription;
using Varidezeroz::Assistance::TypeDescription;
using Varidezeroz::Assistance::TypeExtensions;

// class Sub { float x; }
// class Item { string name; Sub sub; }
// class Cell { float v; }
// class Row { Cell[] cells; }
// class Holder { Item[] items; int count; Item child; Row[] rows; }
class DescribedTypes {
public:
    // Types refer to each other by the address of sibling members. Those members all exist before
    // this body runs, so filling them in by assignment leaves the addresses valid. An array entry
    // has its flag set, points to its element type and lists no fields.
    DescribedTypes() {
        floatType.Name = "float";
        intType.Name = "int";
        stringType.Name = "string";
        sub = {"Sub", false, nullptr, {{"x", &floatType}}};
        item = {"Item", false, nullptr, {{"name", &stringType}, {"sub", &sub}}};
        itemArray = {"Item[]", true, &item, {}};
        cell = {"Cell", false, nullptr, {{"v", &floatType}}};
        cellArray = {"Cell[]", true, &cell, {}};
        row = {"Row", false, nullptr, {{"cells", &cellArray}}};
        rowArray = {"Row[]", true, &row, {}};
        holder = {"Holder",
                  false,
                  nullptr,
                  {{"items", &itemArray}, {"count", &intType}, {"child", &item}, {"rows", &rowArray}}};
    }
    // A copy would keep pointers into the original's members and dangle once that original is
    // gone, so copying is ruled out.
    DescribedTypes(const DescribedTypes&) = delete;
    DescribedTypes& operator=(const DescribedTypes&) = delete;

    // Only the types in this list can be found; "Row[]" or "float" gives null. A new case with
    // such a root or owner has to extend the list first.
    const TypeDescription* Find(const std::string& name) const {
        for (const TypeDescription* type : {&sub, &item, &itemArray, &cell, &row, &holder})
            if (type->Name == name) return type;
        return nullptr;
    }

    TypeDescription floatType, intType, stringType, sub, item, itemArray, cell, cellArray, row, rowArray, holder;
};

struct PathCase {
    const char* RootType;
    const char* Path;
    // "Owner.field" of the expected result, or empty for none.
    const char* Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as, for example,
// "Holder: child.name".
std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.RootType << ": " << c.Path; }

class ParentFieldViaPathTest : public ::testing::TestWithParam<PathCase> {
protected:
    // The exact description, so a same-named field of another type does not pass.
    const FieldDescription* Expected(const std::string& ownerAndField) const {
        if (ownerAndField.empty()) return nullptr;
        // For "Item.sub" the dot is at 4, giving owner "Item" and field "sub".
        const std::size_t dot = ownerAndField.find('.');
        const TypeDescription* owner = types.Find(ownerAndField.substr(0, dot));
        return owner ? owner->FindField(ownerAndField.substr(dot + 1)) : nullptr;
    }

    // Expected and found pointers can only match when both come from this one instance.
    DescribedTypes types;
};

TEST_P(ParentFieldViaPathTest, FindsTheFieldHoldingTheLastComponent) {
    const PathCase& c = GetParam();
    const TypeDescription* root = types.Find(c.RootType);
    ASSERT_NE(root, nullptr);
    const FieldDescription* expected = Expected(c.Expected);
    // A mistyped owner or field would give null, which would then match a lookup that wrongly
    // finds nothing; this stops such a case from passing.
    if (*c.Expected != '\0') {
        ASSERT_NE(expected, nullptr) << "bad case " << c.Expected;
    }

    const FieldDescription* found = TypeExtensions::GetParentObjectFieldInfoViaPath(*root, c.Path);
    EXPECT_EQ(found, expected) << (found ? found->Name : std::string("none"));
}

// In "child.sub.x" the last component x lies in the value of sub, which Item declares, so the
// answer is Item.sub. "count" lies directly in the root, so no field holds it and the answer is
// none.
INSTANTIATE_TEST_SUITE_P(
    Paths, ParentFieldViaPathTest,
    ::testing::Values(PathCase{"Holder", "count", ""}, PathCase{"Holder", "child.name", "Holder.child"},
                      PathCase{"Holder", "child.sub.x", "Item.sub"},
                      // Paths that end inside an array give the array field.
                      PathCase{"Holder", "items.Array.size", "Holder.items"},
                      PathCase{"Holder", "items.Array.data[2]", "Holder.items"},
                      PathCase{"Holder", "items.Array.data[2].name", "Holder.items"},
                      // Deeper paths step over "Array" and "data[k]" into the element type.
                      PathCase{"Holder", "items.Array.data[2].sub.x", "Item.sub"},
                      PathCase{"Holder", "rows.Array.data[0].cells.Array.data[1]", "Row.cells"},
                      PathCase{"Holder", "rows.Array.data[0].cells.Array.data[1].v", "Row.cells"},
                      // A root that is itself an array.
                      PathCase{"Item[]", "Array.data[0]", ""}, PathCase{"Item[]", "Array.data[0].name", ""},
                      PathCase{"Item[]", "Array.data[0].sub.x", "Item.sub"},
                      // Components that name no field give none rather than failing.
                      PathCase{"Holder", "missing.name", ""}, PathCase{"Holder", "child.missing.x", ""},
                      PathCase{"Holder", "count.a.b", ""}, PathCase{"Holder", "", ""}));

TEST(TypeExtensionsTest, ComponentListFormMatchesThePathForm) {
    DescribedTypes types;
    const std::vector<std::string> components{"items", "Array", "data[4]", "sub", "x"};
    // The components spell "items.Array.data[4].sub.x". Only descriptions are walked, so index 4
    // needs no real element.
    EXPECT_EQ(TypeExtensions::GetParentObjectFieldInfoViaPath(types.holder, components), types.item.FindField("sub"));
    EXPECT_EQ(TypeExtensions::GetParentObjectFieldInfoViaPath(types.holder, std::vector<std::string>{}), nullptr);
}

struct ExceptionCase {
    const char* Name;
    bool Expected;
};

std::ostream& operator<<(std::ostream& os, const ExceptionCase& c) { return os << c.Name; }

class IsExceptionTest : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(IsExceptionTest, RecognisesArrayElementComponents) {
    EXPECT_EQ(TypeExtensions::IsException(GetParam().Name), GetParam().Expected);
}

// The names pin a case-sensitive match at the start: "ArraySize" counts while "myArray" and
// "array" do not, and "data" needs its bracket.
INSTANTIATE_TEST_SUITE_P(Names, IsExceptionTest,
                         ::testing::Values(ExceptionCase{"Array", true}, ExceptionCase{"data[3]", true},
                                           ExceptionCase{"ArraySize", true}, ExceptionCase{"data", false},
                                           ExceptionCase{"myArray", false}, ExceptionCase{"array", false},
                                           ExceptionCase{"", false}));

}  // namespace
