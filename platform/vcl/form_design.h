#pragma once
// Form designs declared as data: what the original's form files held.
//
// A design is a table of components in creation order: each gives its class, name and parent, and the
// properties its design sets (bounds, caption or text, font, the data source and field of a data-aware
// control, the lines of a query's SQL, of a list's items or of a memo, and the rest by property name or by
// a set-up routine of its own). ConstroiDesenho creates the components on the form in table order, the
// form owning them. The class is Componente<TEdit>, or Membro<&TF_Form::Edit1>, which also stores the new
// component in the form's field (its class is the field's). A variant is the base design and a table of
// differences: an entry of the differences with the name of a base component changes what it gives of it
// (or removes it, Remove), an entry with a new name adds a component after the base's. An entry without a
// class changes a component the form already has (one its base class built), as an inherited form file
// does. Event wiring and behaviour stay in code, after the design is built; DumpForm shows the built form.
//
//   inline constexpr const char* SqlEmpresa[] = {"SELECT E.CODIGO_EMPRESA", "  FROM KELDA_FIS.EMPRESA E"};
//   inline constexpr TComponenteDesenho DesenhoPedido[] = {
//       {.Classe = Membro<&TF_Pedido::Q_Empresa>, .Nome = "Q_Empresa", .DatabaseName = "Data_Base",
//        .Linhas = SqlEmpresa},
//       {.Classe = Membro<&TF_Pedido::Panel1>, .Nome = "Panel1", .Limites = TLimites{0, 0, 640, 41}},
//       {.Classe = Membro<&TF_Pedido::Label1>, .Nome = "Label1", .Pai = "Panel1", .Caption = "Pedido"},
//       {.Classe = Membro<&TF_Pedido::DBEdit1>, .Nome = "DBEdit1", .Pai = "Panel1",
//        .Fonte = TFonteDesenho{.Nome = "Courier New"}, .DataSource = "DS_Main", .DataField = "NUMERO_PEDIDO"},
//       {.Classe = Membro<&TF_Pedido::CheckBox1>, .Nome = "CheckBox1", .Caption = "Urgente", .Checked = true},
//   };
//   inline constexpr TComponenteDesenho DesenhoPedidoExpedicao[] = {
//       {.Nome = "Label1", .Caption = "Expedição"},                       // changes one property
//       {.Nome = "CheckBox1", .Remove = true},                            // not built (its field stays null)
//       {.Classe = Componente<TLabel>, .Nome = "Label2", .Pai = "Panel1", .Caption = "Doca"}, // added
//   };
//   TF_Pedido::TF_Pedido(TComponent* AOwner) : TForm(AOwner) {
//     ConstroiDesenho(*this, DesenhoPedido);       // or (*this, DesenhoPedido, DesenhoPedidoExpedicao)
//     DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
//   }
//
// A design that names an unknown parent, data source or data set, a property its component lacks, or a
// component twice, raises EInvalidArgument naming the design's component.

#include "platform/vcl/controls.h"
#include "platform/vcl/stdctrls.h"

#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace kelda {

struct TLimites {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// The font's properties that the design changes; the others keep the control's default.
struct TFonteDesenho {
  const char* Nome = nullptr;
  int Tamanho = 0;
  std::optional<unsigned> Estilo{}; // TFontStyle bits
  std::optional<TColor> Cor{};
};

// A property set by name through the component's text properties ("Hint", "Items", "Columns[0].Title.Caption").
struct TPropriedadeDesenho {
  const char* Nome;
  const char* Valor;
};

using TClasseDesenho = TComponent* (*)(TComponent& Dono);

struct TComponenteDesenho {
  TClasseDesenho Classe = nullptr; // none: the form's component of that name, already built
  const char* Nome = nullptr;
  const char* Pai = nullptr; // the parent control by name; controls without one sit on the form
  std::optional<TLimites> Limites{};
  std::optional<int> Largura{};  // the width alone, when the design gives no other bound
  const char* Caption = nullptr; // caption or text
  std::optional<TFonteDesenho> Fonte{};
  const char* DataSource = nullptr; // of a data-aware control or grid, by name
  const char* DataField = nullptr;
  const char* DataSet = nullptr;         // of a data source, by name
  const char* DatabaseName = nullptr;    // of a query
  std::span<const char* const> Linhas{}; // a query's SQL, a list's items, a memo's lines (replaced)
  std::optional<int> ItemIndex{};
  std::optional<bool> Checked{};
  std::optional<bool> Visible{};
  std::optional<bool> Enabled{};
  std::optional<bool> ReadOnly{};
  std::optional<TEditCharCase> CharCase{};
  std::optional<bool> WordWrap{};
  std::span<const TPropriedadeDesenho> Propriedades{};
  void (*Ajuste)(TComponent&) = nullptr; // what else the design sets, in code
  bool Remove = false;                   // in a table of differences: the base's component is not built
};

// The class of a component that no field of the form keeps.
template <class T> TComponent* Componente(TComponent& Dono) {
  return new T(&Dono);
}

namespace desenho_detalhe {
template <class M> struct Campo;
template <class C, class T> struct Campo<T * C::*> {
  using Classe = C;
  using Tipo = T;
};
[[noreturn]] void FormularioErrado(const TComponent& dono, const char* classe);
} // namespace desenho_detalhe

// The class of the form's field, the new component stored in it.
template <auto CampoDoFormulario> TComponent* Membro(TComponent& Dono) {
  using Campo = desenho_detalhe::Campo<decltype(CampoDoFormulario)>;
  auto* form = dynamic_cast<typename Campo::Classe*>(&Dono);
  if (form == nullptr)
    desenho_detalhe::FormularioErrado(Dono, typeid(typename Campo::Classe).name());
  auto* componente = new typename Campo::Tipo(&Dono);
  form->*CampoDoFormulario = componente;
  return componente;
}

// A set-up routine of the design for components of class T: Ajusta<TNumEdit, DecimaisZero>.
template <class T, void (*Rotina)(T&)> void Ajusta(TComponent& c) {
  Rotina(dynamic_cast<T&>(c));
}

void ConstroiDesenho(TComponent& Formulario, std::span<const TComponenteDesenho> Desenho,
                     std::span<const TComponenteDesenho> Diferencas = {});

// The base design with the differences laid over it, in build order (for engines that build designs of
// other components, such as report forms); an unknown removed name raises EInvalidArgument.
std::vector<TComponenteDesenho> JuntaDesenho(std::span<const TComponenteDesenho> Desenho,
                                             std::span<const TComponenteDesenho> Diferencas,
                                             const TComponent& Formulario);

} // namespace kelda
