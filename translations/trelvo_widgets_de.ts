<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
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
</context>
</TS>
