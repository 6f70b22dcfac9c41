// Record data for kifu_viewer.html, written by Sorvi for Win from this template: the
// line holding the record marker is replaced by the game's variables.
var title = "", sente = "", gote = "", teai = "", KifTesu = 0, Cur = 0;
var k = [], kif = [], com = [];
%KIF
