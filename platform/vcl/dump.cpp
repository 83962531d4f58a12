/*
 * Turns components into one-line text and a form into an indented tree of such lines. DumpForm
 * walks the control tree through parents, two spaces a level, then lists the form's owned
 * non-control components, each menu followed by its items, and finally any owned control that has
 * no parent. DumpComponent builds each line from the class name, the name and flags for the
 * component's kind. Only components that are not controls, menu items, datasets or data sources
 * reach the describers that RegisterDumpDescriber appends to a function-local list.
 */
#include "platform/vcl/dump.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

#include <vector>

namespace kelda {

namespace {

// A function-local static is constructed on its first call, so describers registered during other
// files' static initialization still find the list ready.
std::vector<TDumpDescriber>& Describers() {
  static std::vector<TDumpDescriber> describers;
  return describers;
}

// Joins parts with one space and drops empty ones, so an unnamed component or an empty state adds
// neither text nor a double space.
void Append(std::string& line, const std::string& part) {
  if (part.empty())
    return;
  if (!line.empty())
    line += ' ';
  line += part;
}

// Each level adds two spaces, and items nested under items recurse one level deeper.
void DumpMenuItem(const TMenuItem* item, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + DumpComponent(item) + "\n";
  for (int i = 0; i < item->Count(); ++i)
    DumpMenuItem(item->Items(i), depth + 1, out);
}

// Children are reached only through a TWinControl's Controls, so graphic controls are always
// leaves of the tree.
void DumpControl(const TControl* control, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + DumpComponent(control) + "\n";
  if (auto* win = dynamic_cast<const TWinControl*>(control))
    for (int i = 0; i < win->ControlCount(); ++i)
      DumpControl(win->Controls(i), depth + 1, out);
}

} // namespace

void RegisterDumpDescriber(TDumpDescriber describer) {
  Describers().push_back(std::move(describer));
}

std::string DumpComponent(const TComponent* component) {
  std::string line = component->ClassName();
  Append(line, component->Name());
  if (auto* control = dynamic_cast<const TControl*>(component)) {
    auto* win = dynamic_cast<const TWinControl*>(control);
    // A window control that accepts text never gets its caption on the line; any other control
    // gets it quoted, unless the caption is empty.
    if (!(win && win->AcceptsText()) && !control->Caption().empty())
      Append(line, vcl_detail::Quote(control->Caption()));
    Append(line, control->DumpState());
    if (!control->Enabled())
      Append(line, "disabled");
    if (!control->Visible() && !dynamic_cast<const TCustomForm*>(control))
      Append(line, "hidden");
    if (auto* form = dynamic_cast<const TCustomForm*>(control)) {
      if (form->Visible())
        Append(line, "Visible");
    } else if (win && win->ParentForm() && win->ParentForm()->ActiveControl() == win) {
      Append(line, "focused");
    }
    return line;
  }
  if (auto* item = dynamic_cast<const TMenuItem*>(component)) {
    Append(line, vcl_detail::Quote(item->Caption()));
    if (item->ShortCut())
      Append(line, ShortCutToText(item->ShortCut()));
    if (item->Checked())
      Append(line, "checked");
    if (!item->Enabled())
      Append(line, "disabled");
    if (!item->Visible())
      Append(line, "hidden");
    return line;
  }
  // A dataset always shows State=, and when active also its record count and RecNo.
  if (auto* ds = dynamic_cast<const TDataSet*>(component)) {
    static const char* const states[] = {"inactive", "browse", "edit", "insert", "setkey", "calcfields", "opening"};
    Append(line, std::string("State=") + states[static_cast<int>(ds->State())]);
    // A dataset still reading shows the rows it has read ("500+"): what it holds is all a screen shows of it.
    if (ds->Active())
      Append(line, "RecordCount=" +
                       (ds->AllFetched() ? std::to_string(ds->RecordCount()) : std::to_string(ds->RowCount()) + "+") +
                       " RecNo=" + std::to_string(ds->RecNo()));
    return line;
  }
  if (auto* source = dynamic_cast<const TDataSource*>(component)) {
    Append(line, "DataSet=" + (source->DataSet() ? source->DataSet()->Name() : std::string("(none)")));
    return line;
  }
  // Describers are tried in registration order, and the first that returns true supplies the
  // state. With none, the line is only the class name and the name.
  for (const TDumpDescriber& describe : Describers()) {
    std::string state;
    if (describe(component, state)) {
      Append(line, state);
      break;
    }
  }
  return line;
}

std::string DumpForm(const TCustomForm* form) {
  // A null form dumps as an empty string.
  if (!form)
    return {};
  std::string out;
  DumpControl(form, 0, out);
  for (int i = 0; i < form->ComponentCount(); ++i) {
    const TComponent* c = form->Components(i);
    // Controls are handled by the tree walk or by the last loop, so this pass covers only
    // non-visual components.
    if (dynamic_cast<const TControl*>(c))
      continue;
    if (auto* item = dynamic_cast<const TMenuItem*>(c)) {
      if (item->Parent())
        continue; // listed under its menu
      // A menu item with no parent menu item gets its own line here, without indentation.
      out += DumpComponent(c) + "\n";
      continue;
    }
    out += DumpComponent(c) + "\n";
    // A menu is followed by its items, one level in under its own line.
    if (auto* menu = dynamic_cast<const TMenu*>(c))
      for (int j = 0; j < menu->Items()->Count(); ++j)
        DumpMenuItem(menu->Items()->Items(j), 1, out);
  }
  // Controls that sit on the form's tree without belonging to it were listed above; controls that belong
  // to it but sit nowhere are listed last.
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<const TControl*>(form->Components(i)); control && !control->Parent())
      out += "(no parent) " + DumpComponent(control) + "\n";
  return out;
}

} // namespace kelda
