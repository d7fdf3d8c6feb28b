<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CColorSwatchGrid</name>
    <message>
        <source>Colour palette</source>
        <translation>Farbpalette</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ColorButton</name>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_Color_Action</name>
    <message>
        <source>Colour palette</source>
        <translation>Farbpalette</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_Color_Palette</name>
    <message>
        <source>Custom colour...</source>
        <translation>Eigene Farbe...</translation>
    </message>
    <message>
        <source>Choose any colour in the colour dialog</source>
        <translation>Eine beliebige Farbe im Farbdialog wählen</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Pick a colour on the screen</source>
        <translation>Eine Farbe auf dem Bildschirm aufnehmen</translation>
    </message>
    <message>
        <source>Colour palette</source>
        <translation>Farbpalette</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_GeometryValue</name>
    <message>
        <source>Radius:</source>
        <comment>pane,1,637</comment>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Diameter:</source>
        <comment>pane,1,636</comment>
        <translation>Durchmesser:</translation>
    </message>
    <message>
        <source>Radius or diameter</source>
        <translation>Radius oder Durchmesser</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Show radius</source>
        <translation>Radius zeigen</translation>
    </message>
    <message>
        <source>Show diameter</source>
        <translation>Durchmesser zeigen</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_InterpSpinBox</name>
    <message>
        <source>Not a number, an expression or a fit</source>
        <translation>Weder eine Zahl noch ein Ausdruck noch eine Passung</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Quadratwurzel einer negativen Zahl</translation>
    </message>
    <message>
        <source>Arc sine or arc cosine of a value outside -1 to 1</source>
        <translation>Arkussinus oder Arkuskosinus eines Werts außerhalb von -1 bis 1</translation>
    </message>
    <message>
        <source>Tangent of an odd multiple of 90 degrees</source>
        <translation>Tangens eines ungeraden Vielfachen von 90 Grad</translation>
    </message>
    <message>
        <source>Number out of range</source>
        <translation>Zahl außerhalb des Wertebereichs</translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation>Syntaxfehler</translation>
    </message>
    <message>
        <source>Too long or too deeply nested to evaluate</source>
        <translation>Zu lang oder zu tief verschachtelt für die Auswertung</translation>
    </message>
    <message>
        <source>Logarithm of zero or a negative number</source>
        <translation>Logarithmus von null oder einer negativen Zahl</translation>
    </message>
    <message>
        <source>Syntax error: unknown name or character</source>
        <translation>Syntaxfehler: unbekannter Name oder unbekanntes Zeichen</translation>
    </message>
    <message>
        <source>Syntax error: unbalanced parentheses</source>
        <translation>Syntaxfehler: Klammern nicht ausgeglichen</translation>
    </message>
    <message>
        <source>Syntax error: a function name must be followed by &quot;(&quot;</source>
        <translation>Syntaxfehler: auf einen Funktionsnamen muss &quot;(&quot; folgen</translation>
    </message>
    <message>
        <source>Syntax error: the memories are M0 to M9</source>
        <translation>Syntaxfehler: die Speicher sind M0 bis M9</translation>
    </message>
    <message>
        <source>Syntax error: IIF is written IIF(condition?then?else)</source>
        <translation>Syntaxfehler: IIF wird IIF(Bedingung?dann?sonst) geschrieben</translation>
    </message>
    <message>
        <source>Syntax error: an operator is missing</source>
        <translation>Syntaxfehler: ein Operator fehlt</translation>
    </message>
    <message>
        <source>The text cannot be evaluated</source>
        <translation>Der Text kann nicht ausgewertet werden</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ListPicking</name>
    <message>
        <source>Delete</source>
        <comment>mess,0,1798</comment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>current</source>
        <translation>aktuell</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ListPickingProfile</name>
    <message>
        <source>Add profile</source>
        <translation>Profil hinzufügen</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>Profil löschen</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_OpenGL</name>
    <message>
        <source>3D view</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>Arrow keys turn, Shift+arrow keys turn finely, Ctrl+arrow keys move, + and - zoom, Home restores the view</source>
        <translation>Pfeiltasten drehen, Umschalt+Pfeiltasten drehen fein, Strg+Pfeiltasten verschieben, + und - zoomen, Pos1 stellt die Ansicht wieder her</translation>
    </message>
</context>
<context>
    <name>CTrvColorNames</name>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Light cyan</source>
        <translation>Helles Cyan</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Very pale red</source>
        <translation>Sehr blasses Rot</translation>
    </message>
    <message>
        <source>Very pale orange</source>
        <translation>Sehr blasses Orange</translation>
    </message>
    <message>
        <source>Very pale yellow</source>
        <translation>Sehr blasses Gelb</translation>
    </message>
    <message>
        <source>Very pale green</source>
        <translation>Sehr blasses Grün</translation>
    </message>
    <message>
        <source>Very pale cyan</source>
        <translation>Sehr blasses Cyan</translation>
    </message>
    <message>
        <source>Very pale blue</source>
        <translation>Sehr blasses Blau</translation>
    </message>
    <message>
        <source>Very pale magenta</source>
        <translation>Sehr blasses Magenta</translation>
    </message>
    <message>
        <source>Pale red</source>
        <translation>Blasses Rot</translation>
    </message>
    <message>
        <source>Pale orange</source>
        <translation>Blasses Orange</translation>
    </message>
    <message>
        <source>Pale yellow</source>
        <translation>Blasses Gelb</translation>
    </message>
    <message>
        <source>Pale green</source>
        <translation>Blasses Grün</translation>
    </message>
    <message>
        <source>Pale cyan</source>
        <translation>Blasses Cyan</translation>
    </message>
    <message>
        <source>Pale blue</source>
        <translation>Blasses Blau</translation>
    </message>
    <message>
        <source>Pale magenta</source>
        <translation>Blasses Magenta</translation>
    </message>
    <message>
        <source>Light red</source>
        <translation>Helles Rot</translation>
    </message>
    <message>
        <source>Light orange</source>
        <translation>Helles Orange</translation>
    </message>
    <message>
        <source>Light yellow</source>
        <translation>Helles Gelb</translation>
    </message>
    <message>
        <source>Light green</source>
        <translation>Helles Grün</translation>
    </message>
    <message>
        <source>Light blue</source>
        <translation>Helles Blau</translation>
    </message>
    <message>
        <source>Light magenta</source>
        <translation>Helles Magenta</translation>
    </message>
    <message>
        <source>Dark red</source>
        <translation>Dunkles Rot</translation>
    </message>
    <message>
        <source>Dark orange</source>
        <translation>Dunkles Orange</translation>
    </message>
    <message>
        <source>Dark yellow</source>
        <translation>Dunkles Gelb</translation>
    </message>
    <message>
        <source>Dark green</source>
        <translation>Dunkles Grün</translation>
    </message>
    <message>
        <source>Dark cyan</source>
        <translation>Dunkles Cyan</translation>
    </message>
    <message>
        <source>Dark blue</source>
        <translation>Dunkles Blau</translation>
    </message>
    <message>
        <source>Dark magenta</source>
        <translation>Dunkles Magenta</translation>
    </message>
    <message>
        <source>Very dark red</source>
        <translation>Sehr dunkles Rot</translation>
    </message>
    <message>
        <source>Very dark orange</source>
        <translation>Sehr dunkles Orange</translation>
    </message>
    <message>
        <source>Very dark yellow</source>
        <translation>Sehr dunkles Gelb</translation>
    </message>
    <message>
        <source>Very dark green</source>
        <translation>Sehr dunkles Grün</translation>
    </message>
    <message>
        <source>Very dark cyan</source>
        <translation>Sehr dunkles Cyan</translation>
    </message>
    <message>
        <source>Very dark blue</source>
        <translation>Sehr dunkles Blau</translation>
    </message>
    <message>
        <source>Very dark magenta</source>
        <translation>Sehr dunkles Magenta</translation>
    </message>
    <message>
        <source>Grey %1%</source>
        <translation>Grau %1 %</translation>
    </message>
    <message>
        <source>No colour</source>
        <translation>Keine Farbe</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
</context>
</TS>
