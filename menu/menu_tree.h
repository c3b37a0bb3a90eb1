#pragma once
// The fixed tree of menus behind "Articles" and "Credit".
void ArticlesMenu();
void ArticleListMenu();
void ReviewsMenu();
void NewsMenu();
void InterviewMenu();
void ShowCredits();
void PrepareReaderFrame();
