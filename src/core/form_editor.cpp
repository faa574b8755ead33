/*
 * Runs a multi-field form as a loop that turns each key into one movement or edit on a Form. The
 * Form remembers only which field is current, while the place inside it is read back from the
 * screen cursor. Typing and rubbing out change the caller's fields at once, so abandoning restores
 * nothing here.
 */
#include "core/form_editor.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/key.hpp"

namespace core {

namespace {

namespace keys = platform::keys;

class Form {
public:
    Form(platform::Console& console, std::vector<Field>& fields)
        : console_(console), fields_(fields), count_(static_cast<int>(fields.size()))
    {
    }

    void toFirstField()
    {
        console_.color(15, 0);
        current_ = 1;
        enterCurrent();
    }

    void toNextField()
    {
        if (current_ == count_) {
            toFirstField();
        } else {
            ++current_;
            enterCurrent();
        }
    }

    void toPreviousField()
    {
        current_ = current_ == 1 ? count_ : current_ - 1;
        enterCurrent();
    }

    void toLastField()
    {
        current_ = count_;
        enterCurrent();
    }

    // Stepping left from a first cell lands on the last cell of the previous field. In the first
    // field the cursor stays put, whereas right() wraps from the last field to the first.
    void left()
    {
        const int column = console_.column();
        if (column - 1 >= current().column) {
            console_.locate(current().row, column - 1);
        } else if (current_ > 1) {
            --current_;
            console_.locate(current().row, lastColumn(current()));
        }
    }

    void right()
    {
        const int column = console_.column();
        if (column < lastColumn(current())) {
            console_.locate(current().row, column + 1);
        } else {
            toNextField();
        }
    }

    // Fields line up in columns, so moving a whole line keeps the screen column. A
    // screen of side-by-side blocks has other columns in the next block, and there the
    // character position is kept instead, so the cursor never leaves a field.
    void lineUpOrDown(int fieldsAcross)
    {
        const int column = console_.column();
        // Taken before current_ changes, since it is measured from the field being left.
        const int position = cursorPosition(console_, current());
        // With 6 fields and a step of 2, Down from field 5 gives 7, which wraps to 1; Up from
        // field 1 gives -1, which wraps to 5.
        current_ += fieldsAcross;
        while (current_ < 1) current_ += count_;
        while (current_ > count_) current_ -= count_;
        const Field& target = current();
        const bool inside = column >= target.column && column <= lastColumn(target);
        // From position 3 of a field at column 10, a target at column 40 is entered at 42, or at
        // 41 if it is only 2 wide.
        const int targetColumn =
            inside ? column : target.column + std::clamp(position, 1, target.width) - 1;
        console_.locate(target.row, targetColumn);
    }

    void rubOut() { core::rubOut(console_, current()); }

    void type(std::uint8_t code)
    {
        if (typeInto(console_, current(), code)) {
            console_.beep();
            toNextField();
        }
    }

private:
    Field& current() { return fields_[static_cast<std::size_t>(current_ - 1)]; }

    void enterCurrent()
    {
        console_.locate(current().row, current().column);
        console_.showCursor(true);
    }

    platform::Console& console_;
    // The caller's own vector, whose size is counted once at construction, so it must not grow or
    // shrink while the form runs.
    std::vector<Field>& fields_;
    const int count_;
    int current_ = 1;
};

}  // namespace

FormResult formEditor(platform::Console& console, std::vector<Field>& fields, int step)
{
    // Field numbers start at 1, so with no fields even the first move would index past the vector.
    if (fields.empty()) throw std::invalid_argument("a form needs at least one field");
    Form form(console, fields);
    form.toFirstField();
    for (;;) {
        const platform::Key key = console.waitKey();
        if (key == keys::Backspace || key == keys::Del) {
            // At a field's first cell this does nothing, unlike Left, which crosses into the
            // previous field.
            form.rubOut();
        } else if (key == keys::Left) {
            form.left();
        } else if (key == keys::Right) {
            form.right();
        } else if (key == keys::Enter || key == keys::Tab) {
            form.toNextField();
        } else if (key == keys::ShiftTab) {
            form.toPreviousField();
        } else if (key == keys::End) {
            form.toLastField();
        } else if (key == keys::Home) {
            form.toFirstField();
        } else if (key == keys::CtrlHome || key == keys::Esc) {
            return FormResult::Abandon;
        } else if (key == keys::Ins) {
            console.color(7);
            return FormResult::Accept;
        } else if (key == keys::Up) {
            form.lineUpOrDown(-step);
        } else if (key == keys::Down) {
            form.lineUpOrDown(step);
        } else if (!key.extended) {
            // Reached only after the named keys have been tested, so none of those is stored as
            // text.
            form.type(key.code);
        }
        // PgUp, PgDn and every other extended key are ignored: they must not leave the field.
    }
}

}  // namespace core
