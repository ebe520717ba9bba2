#pragma once
// The runtime's enumeration of object types, as TypeOf() answers it for a
// control (checkbox!, statictext!, ...).
namespace pb::ui {

enum class object_type {
  unknown,  // a control class that does not say what it is
  window,
  checkbox,
  commandbutton,
  datawindow,
  editmask,
  groupbox,
  picture,
  radiobutton,
  singlelineedit,
  statictext,
  treeview,
  userobject,
};

}  // namespace pb::ui
