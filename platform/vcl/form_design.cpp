/*
 * Builds a form's components from a design table, optionally overlaid with a table of differences
 * by component name. JuntaDesenho merges the two tables into one ordered list. ConstroiDesenho
 * then builds each entry in turn: it creates or finds the component, sets placement, data links,
 * choices, edit options and text properties, then runs the entry's adjustment. Parents, data sets
 * and data sources are looked up by name when their entry is built, so they must come earlier or
 * already exist. Anything a component's class cannot take throws EInvalidArgument.
 */
#include "platform/vcl/form_design.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/mask.h"

#include <vector>

namespace kelda {

namespace desenho_detalhe {

// Raised when a design is applied to a form of the wrong class; the message names the owner's
// class and the class that was expected.
void FormularioErrado(const TComponent& dono, const char* classe) {
  throw EInvalidArgument(std::string("Desenho de ") + dono.ClassName() + ": o formulário não é um " + classe);
}

} // namespace desenho_detalhe

namespace {

// Every design error is raised here, naming the form class, the component and the reason. An entry
// with no name shows an empty name.
[[noreturn]] void Erro(const TComponent& form, const TComponenteDesenho& d, const std::string& motivo) {
  throw EInvalidArgument(std::string("Desenho de ") + form.ClassName() + ": componente \"" +
                         (d.Nome != nullptr ? d.Nome : "") + "\": " + motivo);
}

// Overwrites only when the difference gave the field, so every field it leaves out keeps the
// base's value.
template <class T> void Troca(T& valor, const T& novo, bool dado) {
  if (dado)
    valor = novo;
}

// The base's entry with what the difference gives laid over it.
TComponenteDesenho Aplica(TComponenteDesenho e, const TComponenteDesenho& d) {
  Troca(e.Classe, d.Classe, d.Classe != nullptr);
  Troca(e.Pai, d.Pai, d.Pai != nullptr);
  Troca(e.Limites, d.Limites, d.Limites.has_value());
  Troca(e.Largura, d.Largura, d.Largura.has_value());
  Troca(e.Caption, d.Caption, d.Caption != nullptr);
  Troca(e.Fonte, d.Fonte, d.Fonte.has_value());
  Troca(e.DataSource, d.DataSource, d.DataSource != nullptr);
  Troca(e.DataField, d.DataField, d.DataField != nullptr);
  Troca(e.DataSet, d.DataSet, d.DataSet != nullptr);
  Troca(e.DatabaseName, d.DatabaseName, d.DatabaseName != nullptr);
  // A non-empty line list replaces the base's lines whole, so a difference can never clear them to
  // empty.
  Troca(e.Linhas, d.Linhas, !d.Linhas.empty());
  Troca(e.ItemIndex, d.ItemIndex, d.ItemIndex.has_value());
  Troca(e.Checked, d.Checked, d.Checked.has_value());
  Troca(e.Visible, d.Visible, d.Visible.has_value());
  Troca(e.Enabled, d.Enabled, d.Enabled.has_value());
  Troca(e.ReadOnly, d.ReadOnly, d.ReadOnly.has_value());
  Troca(e.CharCase, d.CharCase, d.CharCase.has_value());
  Troca(e.WordWrap, d.WordWrap, d.WordWrap.has_value());
  // Properties also replace the base's whole list; they are not merged name by name.
  Troca(e.Propriedades, d.Propriedades, !d.Propriedades.empty());
  Troca(e.Ajuste, d.Ajuste, d.Ajuste != nullptr);
  return e;
}

// Sets the data source of the first of the classes that the component is.
template <class... T> bool LigaFonte(TComponent* c, TDataSource* fonte) {
  // The || fold stops at the first listed class the component casts to, so the order matters when
  // one listed class derives from another. It returns false when no class matches.
  return ((dynamic_cast<T*>(c) != nullptr ? (dynamic_cast<T*>(c)->SetDataSource(fonte), true) : false) || ...);
}
template <class... T> bool LigaCampo(TComponent* c, const std::string& campo) {
  return ((dynamic_cast<T*>(c) != nullptr ? (dynamic_cast<T*>(c)->SetDataField(campo), true) : false) || ...);
}
#define KELDA_DATA_AWARE TDBEdit, TDBMemo, TDBText, TDBCheckBox, TDBComboBox, TDBRadioGroup, TDBLookupComboBox, TDBImage

// Returns the item lines of a radio group, combo box, list box or memo, and null for any other
// class.
TLineList* Linhas(TComponent* c) {
  if (auto* grupo = dynamic_cast<TCustomRadioGroup*>(c))
    return &grupo->Items();
  if (auto* combo = dynamic_cast<TCustomComboBox*>(c))
    return &combo->Items();
  if (auto* lista = dynamic_cast<TListBox*>(c))
    return &lista->Items();
  if (auto* memo = dynamic_cast<TMemo*>(c))
    return &memo->Lines();
  return nullptr;
}

template <class T>
T* Procura(const TComponent& form, const TComponenteDesenho& d, const char* nome, const char* papel) {
  // A component of the wrong class fails the cast and is reported the same way as a missing one.
  auto* c = dynamic_cast<T*>(form.FindComponent(nome));
  if (c == nullptr)
    Erro(form, d, std::string(papel) + " \"" + nome + "\" não encontrado");
  return c;
}

// Setting one entry on its component: each step sets one family of what the entry gives, and refuses what
// the component's class cannot take.
struct Construcao {
  TComponent& form;
  const TComponenteDesenho& d;
  TComponent* c = nullptr;
  bool novo = false;

  void Exige(bool tem, const char* propriedade) const {
    if (!tem)
      Erro(form, d, std::string("a classe ") + c->ClassName() + " não tem " + propriedade);
  }

  // Creates the component, or, for an entry without a class, takes the one the form already has (built by
  // its base class).
  void Obtem() {
    // An entry with a class makes a new component, and its name must be free. An entry without a
    // class must name a component the form already has.
    if (d.Nome == nullptr)
      Erro(form, d, "sem nome");
    c = form.FindComponent(d.Nome);
    novo = d.Classe != nullptr;
    if (novo && c != nullptr)
      Erro(form, d, "nome repetido");
    if (!novo && c == nullptr)
      Erro(form, d, "sem classe, e o formulário não tem um componente com esse nome");
    if (novo) {
      // The class function creates the component from the form, and the name is set right after.
      c = d.Classe(form);
      c->SetName(d.Nome);
    }
  }

  void Pai(TControl& controle) const {
    if (d.Pai != nullptr) {
      auto* pai = Procura<TWinControl>(form, d, d.Pai, "pai");
      auto* folha = dynamic_cast<TTabSheet*>(c);
      auto* paginas = dynamic_cast<TPageControl*>(pai);
      // A tab sheet given a page control as its parent joins it as a page; every other pair uses
      // SetParent.
      if (folha != nullptr && paginas != nullptr)
        folha->SetPageControl(paginas);
      else
        controle.SetParent(pai);
    } else if (auto* janela = dynamic_cast<TWinControl*>(&form); janela != nullptr && novo) {
      // With no parent given, only a newly created control is put on the form, and only when the
      // form is a window control. A control taken from the base keeps its parent.
      controle.SetParent(janela);
    }
  }

  void Fonte(TControl& controle) const {
    TFont& fonte = controle.Font();
    // Only the parts the font entry gives are changed; a size of 0 leaves the size as it is.
    if (d.Fonte->Nome != nullptr)
      fonte.Name = d.Fonte->Nome;
    if (d.Fonte->Tamanho != 0)
      fonte.Size = d.Fonte->Tamanho;
    if (d.Fonte->Estilo)
      fonte.Style = *d.Fonte->Estilo;
    if (d.Fonte->Cor)
      fonte.Color = *d.Fonte->Cor;
  }

  // Parent, place, caption, font and visibility: only a control has them.
  void Controle() const {
    auto* controle = dynamic_cast<TControl*>(c);
    if (controle == nullptr) {
      // A non-visual component that has any control-only field is refused; ReadOnly and the like
      // are checked by later steps.
      Exige(d.Pai == nullptr && !d.Limites && !d.Largura && d.Caption == nullptr && !d.Fonte && !d.Visible &&
                !d.Enabled,
            "pai, limites, texto nem fonte");
      return;
    }
    // The parent is set before the bounds, the caption and the font.
    Pai(*controle);
    if (d.Limites)
      controle->SetBounds(d.Limites->Left, d.Limites->Top, d.Limites->Width, d.Limites->Height);
    // A width is applied after the bounds, so when both are given the width wins over the bounds'
    // width.
    if (d.Largura)
      controle->SetWidth(*d.Largura);
    if (d.Caption != nullptr)
      controle->SetCaption(d.Caption);
    if (d.Fonte)
      Fonte(*controle);
    if (d.Visible)
      controle->SetVisible(*d.Visible);
    if (d.Enabled)
      controle->SetEnabled(*d.Enabled);
  }

  void PoeLinhas() const {
    // A query's lines are its SQL text, replaced whole; other components have their item lines
    // replaced.
    if (auto* query = dynamic_cast<TQuery*>(c)) {
      query->SQL()->Clear();
      for (const char* linha : d.Linhas)
        query->SQL()->Add(linha);
      return;
    }
    TLineList* linhas = Linhas(c);
    Exige(linhas != nullptr, "linhas");
    linhas->Clear();
    for (const char* linha : d.Linhas)
      linhas->Add(linha);
  }

  // The database, SQL or item lines, and the links to data sets, sources and fields.
  void Dados() const {
    // Runs before the SQL lines are set, and before data sets and sources are looked up.
    if (d.DatabaseName != nullptr) {
      auto* query = dynamic_cast<TQuery*>(c);
      Exige(query != nullptr, "DatabaseName");
      query->SetDatabaseName(d.DatabaseName);
    }
    if (!d.Linhas.empty())
      PoeLinhas();
    if (d.DataSet != nullptr) {
      auto* fonte = dynamic_cast<TDataSource*>(c);
      Exige(fonte != nullptr, "DataSet");
      // The data set is found on the form by name, so its entry must come earlier or be inherited.
      fonte->SetDataSet(Procura<TDataSet>(form, d, d.DataSet, "conjunto de dados"));
    }
    if (d.DataSource != nullptr) {
      auto* fonte = Procura<TDataSource>(form, d, d.DataSource, "fonte de dados");
      // Data-aware controls, grids and navigators take a data source; only the data-aware controls
      // take a field.
      Exige(LigaFonte<KELDA_DATA_AWARE, TDBGrid, TDBNavigator>(c, fonte), "DataSource");
    }
    if (d.DataField != nullptr)
      Exige(LigaCampo<KELDA_DATA_AWARE>(c, d.DataField), "DataField");
  }

  void Escolhas() const {
    // Runs after Dados has set the item lines, so the index applies to the new items. It goes
    // through each class's setter, so a radio group clamps it.
    if (d.ItemIndex) {
      if (auto* grupo = dynamic_cast<TCustomRadioGroup*>(c))
        grupo->SetItemIndex(*d.ItemIndex);
      else if (auto* combo = dynamic_cast<TCustomComboBox*>(c))
        combo->SetItemIndex(*d.ItemIndex);
      else if (auto* lista = dynamic_cast<TListBox*>(c))
        lista->SetItemIndex(*d.ItemIndex);
      else
        Exige(false, "ItemIndex");
    }
    if (d.Checked) {
      if (auto* caixa = dynamic_cast<TCustomCheckBox*>(c))
        caixa->SetChecked(*d.Checked);
      else if (auto* radio = dynamic_cast<TRadioButton*>(c))
        radio->SetChecked(*d.Checked);
      else
        Exige(false, "Checked");
    }
  }

  void Edicao() const {
    if (d.ReadOnly) {
      if (auto* edit = dynamic_cast<TCustomEdit*>(c))
        edit->SetReadOnly(*d.ReadOnly);
      else if (auto* grade = dynamic_cast<TDBGrid*>(c))
        grade->SetReadOnly(*d.ReadOnly);
      else
        Exige(false, "ReadOnly");
    }
    if (d.CharCase) {
      if (auto* edit = dynamic_cast<TCustomEdit*>(c))
        edit->SetCharCase(*d.CharCase);
      else if (auto* combo = dynamic_cast<TCustomComboBox*>(c))
        combo->SetCharCase(*d.CharCase);
      else
        Exige(false, "CharCase");
    }
    if (d.WordWrap) {
      if (auto* memo = dynamic_cast<TMemo*>(c))
        memo->SetWordWrap(*d.WordWrap);
      else if (auto* rotulo = dynamic_cast<TLabel*>(c))
        rotulo->SetWordWrap(*d.WordWrap);
      else
        Exige(false, "WordWrap");
    }
  }

  void Propriedades() const {
    // Each property is set by name through SetTextProp. A component without text properties, or
    // one that rejects the name, throws naming that property.
    for (const TPropriedadeDesenho& p : d.Propriedades) {
      auto* textos = dynamic_cast<TTextProperties*>(c);
      Exige(textos != nullptr && textos->SetTextProp(p.Nome, p.Valor), p.Nome);
    }
  }
};

// Creates the component, or takes the one the form already has, and sets what the entry gives.
void Constroi(TComponent& form, const TComponenteDesenho& d) {
  // The steps run in this fixed order, and the adjustment function runs last, on the component as
  // built.
  Construcao k{form, d};
  k.Obtem();
  k.Controle();
  k.Dados();
  k.Escolhas();
  k.Edicao();
  k.Propriedades();
  if (d.Ajuste != nullptr)
    d.Ajuste(*k.c);
}

#undef KELDA_DATA_AWARE

bool Igual(const char* a, const char* b) {
  // A null name never matches, not even another null, so nameless entries are never merged or
  // removed.
  return a != nullptr && b != nullptr && std::string_view(a) == b;
}

} // namespace

std::vector<TComponenteDesenho> JuntaDesenho(std::span<const TComponenteDesenho> Desenho,
                                             std::span<const TComponenteDesenho> Diferencas,
                                             const TComponent& Formulario) {
  // The first difference with the name wins, and later ones with the same name are ignored here.
  auto diferenca = [&](const char* nome) -> const TComponenteDesenho* {
    for (const TComponenteDesenho& d : Diferencas)
      if (Igual(d.Nome, nome))
        return &d;
    return nullptr;
  };
  std::vector<TComponenteDesenho> junto;
  junto.reserve(Desenho.size() + Diferencas.size());
  // The base's order is kept: each base entry is copied, overlaid with its difference, or dropped
  // when that difference has Remove.
  for (const TComponenteDesenho& e : Desenho) {
    const TComponenteDesenho* d = diferenca(e.Nome);
    if (d == nullptr)
      junto.push_back(e);
    else if (!d->Remove)
      junto.push_back(Aplica(e, *d));
  }
  // Differences that name nothing in the base are appended after it, in their own order. Example:
  // base A, B with differences B (Remove) and C gives A, C.
  for (const TComponenteDesenho& d : Diferencas) {
    bool naBase = false;
    for (const TComponenteDesenho& e : Desenho)
      naBase = naBase || Igual(e.Nome, d.Nome);
    if (naBase)
      continue;
    if (d.Remove)
      Erro(Formulario, d, "removido, mas o desenho base não o tem");
    // A name repeated among new differences is appended once for each entry. Building then throws
    // "nome repetido" for a later entry that has a class.
    junto.push_back(d);
  }
  return junto;
}

void ConstroiDesenho(TComponent& Formulario, std::span<const TComponenteDesenho> Desenho,
                     std::span<const TComponenteDesenho> Diferencas) {
  // A throw partway leaves the components already built on the form.
  for (const TComponenteDesenho& e : JuntaDesenho(Desenho, Diferencas, Formulario))
    Constroi(Formulario, e);
}

} // namespace kelda
