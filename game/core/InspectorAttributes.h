/*
 * Defines plain value types that describe how a field or button should appear in an inspector.
 * They form two families: one root is empty, and the other carries a flag that its derived types
 * set through the base constructor. Types that accept either whole or fractional limits store both
 * kinds, plus a flag telling which pair was given. Constructors store their arguments without
 * checking them.
 */
#pragma once

#include <string>
#include <utility>

// Inspector metadata for editor tooling. The attributes only carry what they were built
// with; nothing reads them at run time. Fields keep their published spellings.
namespace Varidezeroz::Assistance {

class MultiSupportAttribute {};

class MultiSupportPropertyAttribute {
public:
    // Off unless a derived constructor turns it on, and the defaults differ between the derived
    // types.
    bool DrawMain_ = false;

protected:
    // Protected constructors let this type be built only as the base of another.
    MultiSupportPropertyAttribute() = default;
    explicit MultiSupportPropertyAttribute(bool drawMain) : DrawMain_(drawMain) {}
};

class ButtonAttribute : public MultiSupportAttribute {
public:
    static constexpr float DEFAULT_HEIGHT = 20.0f;

    // Stays empty when only a height is given; a button built from a label keeps the default
    // height.
    std::string label;
    float height = DEFAULT_HEIGHT;

    ButtonAttribute() = default;
    explicit ButtonAttribute(float buttonHeight) : height(buttonHeight) {}
    explicit ButtonAttribute(std::string buttonLabel) : label(std::move(buttonLabel)) {}
};

class DebugAttribute : public MultiSupportPropertyAttribute {
public:
    enum class DebugType { Full = 0, Visible = 1 };

    DebugType _debugType;
    int _depth;

    // Passes true to the base, so DrawMain_ is on here and the caller cannot choose otherwise.
    DebugAttribute(DebugType debugType, int depth)
        : MultiSupportPropertyAttribute(true), _debugType(debugType), _depth(depth) {}
};

// Shares the enum of DebugAttribute but comes from the empty root, so it has no DrawMain_ flag.
class DebugCollectionAttribute : public MultiSupportAttribute {
public:
    DebugAttribute::DebugType _debugType;

    explicit DebugCollectionAttribute(DebugAttribute::DebugType debugType) : _debugType(debugType) {}
};

class ExposeAttribute : public MultiSupportPropertyAttribute {
public:
    enum class ExposeMode { Custom = 0, Native = 1 };

    ExposeMode _exposeMode;

    // The flag defaults to true here, while the limit attributes below default to false.
    explicit ExposeAttribute(ExposeMode exposeMode, bool drawMain = true)
        : MultiSupportPropertyAttribute(drawMain), _exposeMode(exposeMode) {}
};

class HelpBoxAttribute : public MultiSupportPropertyAttribute {
public:
    enum class HelpBoxType { None = 0, Info = 1, Warning = 2, Error = 3 };

    static constexpr const char* WARNING_BUTTON_LABEL = "!";
    static constexpr const char* INFO_BUTTON_LABEL = "?";

    std::string _message;
    HelpBoxType _helpBoxType;
    bool _wide;
    bool _showMessage = false;
    // Derived from the box type at construction and not updated if _helpBoxType is changed later.
    std::string _label;

    // Warning and Error get "!"; Info and None both get "?".
    HelpBoxAttribute(std::string message, HelpBoxType helpBoxType, bool wide)
        : _message(std::move(message)),
          _helpBoxType(helpBoxType),
          _wide(wide),
          _label(helpBoxType == HelpBoxType::Warning || helpBoxType == HelpBoxType::Error ? WARNING_BUTTON_LABEL
                                                                                          : INFO_BUTTON_LABEL) {}
};

class HideInInspectorBaseAttribute : public MultiSupportPropertyAttribute {
public:
    explicit HideInInspectorBaseAttribute(bool drawMain = true) : MultiSupportPropertyAttribute(drawMain) {}
};

// These add no constructor, so building one by default uses the base's default argument and leaves
// DrawMain_ true.
class HideInInspector : public HideInInspectorBaseAttribute {};
class HideInDerivedInspectorAttribute : public HideInInspectorBaseAttribute {};
class HideInInspectorEditorModeAttribute : public HideInInspectorBaseAttribute {};
class HideInInspectorPlayModeAttribute : public HideInInspectorBaseAttribute {};

class HideInInspectorIfAttribute : public HideInInspectorBaseAttribute {
public:
    // Held as plain text, so renaming the field it refers to causes no compile error here.
    std::string ConditionFieldName;

    explicit HideInInspectorIfAttribute(std::string conditionFieldName)
        : ConditionFieldName(std::move(conditionFieldName)) {}
};

// Unlike the hiding types above, these two use the root's default constructor, so DrawMain_ stays
// false.
class ImmutableAttribute : public MultiSupportPropertyAttribute {};
class ReorderableListAttribute : public MultiSupportPropertyAttribute {};

class MinAttribute : public MultiSupportPropertyAttribute {
public:
    float _floatMin = 0.0f;
    int _intMin = 0;
    // Tells which limit counts; the other stays 0, which must not be read as a real limit.
    bool _floatValue;

    // The argument's type picks the overload: 0.5f sets the float limit and 3 the int one. A plain
    // 0.5 is a double and does not compile, because both conversions rank equally.
    explicit MinAttribute(float value, bool drawMain = false)
        : MultiSupportPropertyAttribute(drawMain), _floatMin(value), _floatValue(true) {}
    explicit MinAttribute(int value, bool drawMain = false)
        : MultiSupportPropertyAttribute(drawMain), _intMin(value), _floatValue(false) {}
};

// Follows the same pattern as MinAttribute, for an upper limit.
class MaxAttribute : public MultiSupportPropertyAttribute {
public:
    float _floatMax = 0.0f;
    int _intMax = 0;
    bool _floatValue;

    explicit MaxAttribute(float value, bool drawMain = false)
        : MultiSupportPropertyAttribute(drawMain), _floatMax(value), _floatValue(true) {}
    explicit MaxAttribute(int value, bool drawMain = false)
        : MultiSupportPropertyAttribute(drawMain), _intMax(value), _floatValue(false) {}
};

class RangeAttribute : public MultiSupportPropertyAttribute {
public:
    float floatMin = 0.0f;
    float floatMax = 0.0f;
    int intMin = 0;
    int intMax = 0;
    // True means the float pair holds the range, false the int pair.
    bool _floatRange;

    // Both limits need the same type: (0, 10) picks the int range and (0.0f, 1.0f) the float one,
    // while (0, 1.5f) is ambiguous. Their order is not checked.
    RangeAttribute(float min, float max, bool drawMain = false)
        : MultiSupportPropertyAttribute(drawMain), floatMin(min), floatMax(max), _floatRange(true) {}
    RangeAttribute(int min, int max, bool drawMain = false)
        : MultiSupportPropertyAttribute(drawMain), intMin(min), intMax(max), _floatRange(false) {}
};

}  // namespace Varidezeroz::Assistance
